#pragma once
// Routines: C++20 coroutines owned by a behaviour, for work spread over frames.
//
//     Routine Lamp::fadeIn() {
//         for (float t = 0; t < fadeSeconds; t += Time::delta()) { ...; co_await nextFrame(); }
//     }
//     startRoutine(fadeIn());
//
// A started routine runs at once to its first wait. It may wait for the next frame, the end of this
// frame, a physics step, seconds (scaled or real), a condition, another routine by handle, or a child
// routine (`co_await child()`), which runs at once and, if it ends without waiting, costs no frame.
// Routines die when their object is deactivated or destroyed, even from inside, but not when only the
// behaviour is disabled. Take parameters by value: the routine outlives the caller's frame.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace fm {

class Behaviour;
struct RoutineTask;

/// The coroutine type. Created suspended; startRoutine or co_await runs it.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;
        std::exception_ptr fault;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a child routine runs it at once inside the current task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume();

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// A handle to a started routine. A finished or stopped routine's handle reads as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    void stop();
    const std::shared_ptr<RoutineTask>& task() const { return task_; }

    // Awaiting a handle waits until that routine ends.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineTask> task_;
};

/// The ways a routine can wait; each is an awaitable.
struct WaitAwaiter {
    enum class Kind { Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Until };
    Kind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return kind == Kind::Until && condition && condition(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {WaitAwaiter::Kind::Frame, 0, {}}; }
inline WaitAwaiter endOfFrame() { return {WaitAwaiter::Kind::EndOfFrame, 0, {}}; }
inline WaitAwaiter nextPhysicsStep() { return {WaitAwaiter::Kind::PhysicsStep, 0, {}}; }
/// Scaled seconds: stands still while the time scale is 0.
inline WaitAwaiter seconds(double s) { return {WaitAwaiter::Kind::Seconds, s, {}}; }
/// Real seconds: runs on while the game is paused.
inline WaitAwaiter realSeconds(double s) { return {WaitAwaiter::Kind::RealSeconds, s, {}}; }
inline WaitAwaiter until(std::function<bool()> condition) {
    return {WaitAwaiter::Kind::Until, 0, std::move(condition)};
}

/// A reusable seconds wait that many routines may share.
struct WaitSeconds {
    double duration;
    explicit WaitSeconds(double s) : duration(s) {}
    WaitAwaiter operator co_await() const { return seconds(duration); }
};

} // namespace fm
