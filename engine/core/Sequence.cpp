#include "engine/core/Sequence.h"

#include "engine/platform/Log.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Engine {

void Sequence::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(std::string("A timed sequence stopped on an error: ") + error.what());
    } catch (...) {
        Log::Error("A timed sequence stopped on an unknown error");
    }
}

Sequence::Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

void Sequence::Resume() {
    if (!Done()) {
        handle_.promise().wait = SequenceWait::None;
        handle_.resume();
    }
}

} // namespace Engine
