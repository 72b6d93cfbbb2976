#pragma once
#include <functional>
#include <utility>

#include "engine/scene/Coroutine.h"

namespace engine {

// What a suspended routine waits for; the scheduler checks it once per frame.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until } kind = Kind::NextFrame;
    double wakeTime = 0;
    std::function<bool()> until;
};

// A timed routine written as a coroutine: co_await Wait(6.0); co_await NextFrame();
// co_await WaitUntil([]{ ... }). It does nothing until handed to a scheduler.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

RoutineAwaiter Wait(double seconds);
RoutineAwaiter NextFrame();
RoutineAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
