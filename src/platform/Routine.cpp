/*
 * These awaiters write into a routine's promise what it waits for, and the scheduler's step reads
 * it to decide when to resume.
 */
#include "platform/Routine.hpp"

#include "platform/Runtime.hpp"

namespace Engine {
namespace {

void SetWait(Routine::Handle handle, WaitKind kind, double until) {
    const Clock& clock = Runtime::Current().GetClock();
    Routine::promise_type& promise = handle.promise();
    promise.Wait = kind;
    // A timed wait ends only in a later frame than this one, so even 0 seconds costs a frame.
    promise.WaitFrame = clock.FrameCount();
    promise.WaitUntilTime = until;
}

} // namespace

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    SetWait(handle, WaitKind::ScaledSeconds, Runtime::Current().GetClock().Time() + Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    SetWait(handle, WaitKind::RealSeconds, Runtime::Current().GetClock().UnscaledTime() + Seconds);
}

void SetConditionWait(Routine::Handle handle, WaitKind kind, std::function<bool()> condition) {
    SetWait(handle, kind, 0);
    handle.promise().Predicate = std::move(condition);
}

bool Routine::promise_type::InnerAwaiter::await_ready() {
    // Runs the inner routine up to its first wait; if it has already ended, the parent carries on
    // without suspending.
    return Runtime::Current().Routines().StartInner(*Parent, std::move(Inner));
}

void Routine::promise_type::InnerAwaiter::await_suspend(Routine::Handle handle) {
    SetWait(handle, WaitKind::Inner, 0);
}

} // namespace Engine
