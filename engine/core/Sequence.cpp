#include "engine/core/Sequence.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// Frames are kept by size class; a freed frame holds the link to the next free one of its class.
constexpr std::size_t FrameGrain = 64;
constexpr std::size_t PooledClasses = 32;
// A class that runs dry gets a block of at least this many bytes and frames: the sequences a fight runs side
// by side (a hit window per hit, overlapping slow motions) then fill the pool at its first hits, not at each
// new high later in the fight.
constexpr std::size_t BytesPerBlock = 16 * 1024;
constexpr std::size_t FramesPerBlock = 16;

struct FreeFrame {
    FreeFrame* next;
};

FreeFrame* freeFrames[PooledClasses] = {};

std::size_t SizeClass(std::size_t size) {
    return (size + FrameGrain - 1) / FrameGrain;
}

} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= PooledClasses) {
        return ::operator new(size);
    }
    if (FreeFrame* frame = freeFrames[sizeClass]) {
        freeFrames[sizeClass] = frame->next;
        return frame;
    }
    const std::size_t frameSize = sizeClass * FrameGrain;
    const std::size_t frames = std::max(FramesPerBlock, BytesPerBlock / frameSize);
    auto* block = static_cast<std::byte*>(::operator new(frameSize* frames));
    for (std::size_t i = frames - 1; i > 0; --i) {
        auto* spare = reinterpret_cast<FreeFrame*>(block + i * frameSize);
        spare->next = freeFrames[sizeClass];
        freeFrames[sizeClass] = spare;
    }
    return block;
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = SizeClass(size);
    if (sizeClass >= PooledClasses) {
        ::operator delete(frame);
        return;
    }
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = freeFrames[sizeClass];
    freeFrames[sizeClass] = freed;
}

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
