#pragma once
// Timed sequences: a script member function returning Sequence is a coroutine that the frame loop
// resumes. Inside it, `co_await waitSeconds(s)` waits s seconds of game time, `co_await waitEndOfFrame()`
// waits until after drawing, and `co_await waitNextFrame()` waits one frame. Start one with
// Script::startSequence(name, fn()); it runs at once up to its first wait.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace toval {

// Where the frames of sequences live: a finished sequence's frame is kept for the next one of about its size,
// as the same few sequences start at every shot and hit. Sequences run on the thread of the frame loop.
void* takeSequenceFrame(std::size_t size);
void giveBackSequenceFrame(void* frame, std::size_t size) noexcept;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

struct SequenceWait {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t size) { return takeSequenceFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { giveBackSequenceFrame(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(float seconds) {
    return {{WaitKind::Seconds, seconds}};
}
inline WaitAwaiter waitNextFrame() {
    return {{WaitKind::NextFrame, 0.0f}};
}
inline WaitAwaiter waitEndOfFrame() {
    return {{WaitKind::EndOfFrame, 0.0f}};
}

}  // namespace toval
