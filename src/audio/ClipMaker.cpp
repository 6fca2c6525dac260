#include "audio/ClipMaker.hpp"

#include "audio/ClipLibrary.hpp"
#include "platform/Runtime.hpp"

namespace Velto::Audio {

void ClipMaker::Start() {
    StartRoutine(MakeOneAFrame());
}

Engine::Routine ClipMaker::MakeOneAFrame() {
    co_await Engine::WaitForNextFrame{};
    co_await Engine::WaitForNextFrame{};
    // With a worker there is nothing to do, and the routine ends here.
    while (Engine::Runtime::Current().Service<ClipLibrary>().MakeNext())
        co_await Engine::WaitForNextFrame{};
}

} // namespace Velto::Audio
