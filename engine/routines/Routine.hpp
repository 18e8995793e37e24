#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// A timed routine written as a C++20 coroutine: `Routine Blink() { co_await WaitForSeconds{0.5f}; }`.
// It starts with Component::StartRoutine and runs on the frame's routine phase. Another Routine can
// be awaited inside one, which runs it to its end as a nested step. Keep state in the component, not
// in lambda captures: a coroutine lambda's captures die with the lambda.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> Continuation;
        std::exception_ptr      Error;

        Routine             get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().Continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void         return_void() {}
        void         unhandled_exception() { Error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&)            = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a nested step of the one awaiting it.
    bool                    await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        _handle.promise().Continuation = parent;
        return _handle;
    }
    void await_resume() const {
        if (_handle && _handle.promise().Error) std::rethrow_exception(_handle.promise().Error);
    }

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

enum class WaitKind : unsigned char { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, FixedUpdate };

// Records what the running routine waits for; implemented by the scheduler.
void SuspendRunningRoutine(std::coroutine_handle<> at, WaitKind kind, double seconds, std::function<bool()> predicate);

namespace detail {
struct WaitAwaiter {
    WaitKind              Kind;
    double                Seconds = 0.0;
    std::function<bool()> Predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { SuspendRunningRoutine(h, Kind, Seconds, std::move(Predicate)); }
    void await_resume() const noexcept {}
};
} // namespace detail

struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame}; }
};
struct WaitForSeconds {
    float Seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::ScaledSeconds, Seconds}; }
};
struct WaitForSecondsRealtime {
    float Seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, Seconds}; }
};
struct WaitUntil {
    std::function<bool()> Predicate;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::Until, 0.0, Predicate}; }
};
struct WaitWhile {
    std::function<bool()> Predicate;
    detail::WaitAwaiter operator co_await() const {
        auto p = Predicate;
        return {WaitKind::Until, 0.0, [p] { return !p(); }};
    }
};
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::EndOfFrame}; }
};
struct WaitForFixedUpdate {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::FixedUpdate}; }
};

} // namespace engine
