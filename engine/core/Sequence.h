#pragma once

#include "engine/core/Coroutine.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

using SequenceId = uint64_t;

enum class SequenceWait { None, Seconds, NextFrame, EndOfFrame };

// A timed sequence written top to bottom as a coroutine:
//     Sequence Flash() { SetRed(); co_await WaitSeconds(0.2f); SetWhite(); }
// Calling the function runs it at once up to its first wait; a component then hands it to
// StartSequence, and the scene resumes it in scaled game time.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait = SequenceWait::None;
        float seconds = 0.0f;

        Sequence get_return_object() {
            return Sequence(Co::coroutine_handle<promise_type>::from_promise(*this));
        }
        Co::suspend_never initial_suspend() noexcept { return {}; }
        // Kept suspended at the end so the scene can see it has finished before destroying it.
        Co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool of freed frames: a hit's slow motion or a flash starts one mid-fight,
        // and a steady frame must not reach the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = Co::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept;
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Done() const { return !handle_ || handle_.done(); }
    SequenceWait Wait() const { return Done() ? SequenceWait::None : handle_.promise().wait; }
    float WaitSeconds() const { return handle_.promise().seconds; }
    void Resume();

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace Detail {
template <SequenceWait Kind> struct WaitAwaiter {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept {
        handle.promise().wait = Kind;
        handle.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
} // namespace Detail

// Waits this many seconds of scaled game time: it stands still while the game is paused.
inline Detail::WaitAwaiter<SequenceWait::Seconds> WaitSeconds(float seconds) {
    return {seconds};
}
// Waits until the sequence phase of the next frame.
inline Detail::WaitAwaiter<SequenceWait::NextFrame> WaitNextFrame() {
    return {};
}
// Waits until the end of the current frame, after it was drawn.
inline Detail::WaitAwaiter<SequenceWait::EndOfFrame> WaitEndOfFrame() {
    return {};
}

} // namespace Engine
