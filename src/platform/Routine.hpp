// Timed routines: C++20 coroutines owned by a behaviour, suspended on waits and resumed by the engine.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The web toolchain's library only has the experimental header; both spell the same types.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace Engine::Coro
#endif

#include "platform/Ref.hpp"
#include "platform/RoutineFrameArena.hpp"

namespace Engine {

class MonoBehaviour;

struct RoutineHandle {
    uint64_t Id = 0;
    bool IsValid() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, Until, While, Inner };

// The return type of every routine body. A routine written as a member function of an engine object
// remembers that object, and the engine ends the routine when the object goes away, whichever behaviour
// it was started on.
class Routine {
public:
    struct promise_type {
        promise_type() = default;
        template <class First, class... Rest> explicit promise_type(First&& first, Rest&&...) {
            // GCC 12 hands the implicit object over as a reference to a reference, so strip twice.
            using Plain = std::remove_cv_t<std::remove_reference_t<std::remove_reference_t<First>>>;
            if constexpr (std::is_base_of_v<Object, Plain>)
                Member = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(std::addressof(first))));
        }

        Routine get_return_object() {
            return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(size_t size) { return RoutineFrameArena::Allocate(size); }
        static void operator delete(void* frame, size_t size) { RoutineFrameArena::Release(frame, size); }

        // Awaiting another routine runs it as a nested routine of the same owner.
        struct InnerAwaiter;
        InnerAwaiter await_transform(Routine&& inner);
        // GCC 12 copies a temporary awaiter that lives across the suspension bitwise and destroys both
        // copies, so an awaiter that owns resources (a lambda capturing a string or a shared pointer) would
        // be freed twice. Such awaiters must be named first: `WaitUntil wait{...}; co_await wait;`.
        template <class Awaitable> decltype(auto) await_transform(Awaitable&& awaitable) {
            static_assert(std::is_lvalue_reference_v<Awaitable> ||
                              std::is_trivially_destructible_v<std::remove_reference_t<Awaitable>>,
                          "name this awaiter before awaiting it: it owns resources (see await_transform)");
            return std::forward<Awaitable>(awaitable);
        }

        // What the routine waits for; written by the awaiters, read by the scheduler. The fields every
        // frame's step reads and writes come first, so they share the frame's first cache line with the
        // resume pointer.
        WaitKind Wait = WaitKind::None;
        uint64_t WaitFrame = 0;
        // The frame in which the scheduler last ran this routine; a wait started now ends in a later one.
        uint64_t ResumeFrame = 0;
        double WaitUntilTime = 0;
        uint64_t InnerId = 0;
        uint64_t EntryId = 0;
        Ref<Object> Member;
        std::function<bool()> Predicate;
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine to the scheduler, which destroys it when it ends or is stopped.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct Routine::promise_type::InnerAwaiter {
    Routine Inner;
    promise_type* Parent;
    bool await_ready();
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

inline Routine::promise_type::InnerAwaiter Routine::promise_type::await_transform(Routine&& inner) {
    return InnerAwaiter{std::move(inner), this};
}

// Seconds of scaled game time; at least one frame, even for 0.
struct WaitForSeconds {
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Seconds of unscaled real time; at least one frame.
struct WaitForSecondsRealtime {
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine step.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    // Inline and without a clock read: the most common wait stays cheap.
    void await_suspend(Routine::Handle handle) const noexcept {
        Routine::promise_type& promise = handle.promise();
        promise.Wait = WaitKind::NextFrame;
        promise.WaitFrame = promise.ResumeFrame;
    }
    void await_resume() const noexcept {}
};

// Stores a wait on a condition in the routine's promise; used by WaitUntil and WaitWhile.
void SetConditionWait(Routine::Handle handle, WaitKind kind, std::function<bool()> condition);

// Continues at once when the condition already holds, otherwise checks it once per frame.
template <class Condition> class WaitUntil {
public:
    explicit WaitUntil(Condition condition) : _condition(std::move(condition)) {}
    bool await_ready() { return static_cast<bool>(_condition()); }
    void await_suspend(Routine::Handle handle) { SetConditionWait(handle, WaitKind::Until, _condition); }
    void await_resume() const noexcept {}

private:
    Condition _condition;
};

// Continues at once when the condition does not hold, otherwise checks it once per frame.
template <class Condition> class WaitWhile {
public:
    explicit WaitWhile(Condition condition) : _condition(std::move(condition)) {}
    bool await_ready() { return !static_cast<bool>(_condition()); }
    void await_suspend(Routine::Handle handle) { SetConditionWait(handle, WaitKind::While, _condition); }
    void await_resume() const noexcept {}

private:
    Condition _condition;
};

} // namespace Engine
