#pragma once
// Timed step routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits one of the waits below between its steps:
//
//     engine::Routine Countdown() {
//         while (seconds > 0) { co_await engine::WaitForSeconds{1}; --seconds; }
//     }
//     StartRoutine(Countdown());   // the first step runs at once, inside this call
//
// Routines belong to a component and end with the deactivation or destruction of its object (not when
// only the component is disabled). Game-time waits stand still while the time scale is 0.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

class RoutineScheduler;

// Resume on the first frame whose game time is at least `seconds` past the frame this wait began in.
struct WaitForSeconds {
    float seconds;
};
// As WaitForSeconds, in real time: ignores the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};
// Resume in the next frame, after the frame updates.
struct NextFrame {};
// Resume after the next fixed (physics) step.
struct WaitForFixedUpdate {};
// Resume on the first later frame on which `condition` returns true.
struct WaitUntil {
    std::function<bool()> condition;
};

// Identifies a started routine; awaiting it waits until that routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct FrameWait {
    int64_t afterFrame;
};
struct SecondsWait {
    int64_t afterFrame;
    double until;
};
struct RealtimeWait {
    int64_t afterFrame;
    double until;
};
struct FixedWait {};
struct ConditionWait {
    int64_t afterFrame;
    std::function<bool()> condition;
};
struct RoutineWait {
    uint64_t id;
};
using Wait = std::variant<std::monostate, FrameWait, SecondsWait, RealtimeWait, FixedWait, ConditionWait,
                          RoutineWait>;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        detail::Wait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(RoutineHandle h);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // The scheduler takes the coroutine over.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
