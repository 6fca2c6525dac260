#include "audio/ClipMaker.hpp"

#include "audio/ClipLibrary.hpp"
#include "platform/Runtime.hpp"

namespace Velto::Audio {

void ClipMaker::Start() {
    StartRoutine(MakeOneAFrame());
}

Engine::Routine ClipMaker::MakeOneAFrame() {
    // Written as one loop with one await: the page's compiler crashes splitting this routine as two
    // awaits followed by a loop. With a worker there is nothing to make, and it ends on the third frame.
    ClipLibrary& library = Engine::Runtime::Current().Service<ClipLibrary>();
    for (int frame = 1;; ++frame) {
        co_await Engine::WaitForNextFrame{};
        if (frame >= 2 && !library.MakeNext())
            co_return;
    }
}

} // namespace Velto::Audio
