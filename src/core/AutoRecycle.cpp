#include "core/AutoRecycle.hpp"

#include "core/GamePool.hpp"

namespace Velto::Pool {

void AutoRecycle::Recycle() {
    Recycle(_delay);
}

void AutoRecycle::Recycle(float delay) {
    StartRoutine(FreeAfter(delay));
}

Engine::Routine AutoRecycle::FreeAfter(float delay) {
    // Without a delay the routine runs through inside StartRoutine, so the object is freed this frame.
    if (delay > 0)
        co_await Engine::WaitForSeconds{delay};
    GamePool::Instance().Free(&GetGameObject());
}

} // namespace Velto::Pool
