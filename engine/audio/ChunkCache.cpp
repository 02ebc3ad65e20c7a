/*
 * Keeps SDL_mixer chunks in a map keyed by clip name and pitch in hundredths. The constructor and
 * Add store clips at pitch 100; Get makes any other pitch from that entry on first request and
 * keeps it until the cache is destroyed.
 */
#include "engine/audio/ChunkCache.h"

#include "engine/audio/SoundBank.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr int UnitPitch = 100;
}

ChunkCache::Entry::Entry(AudioBuffer pcm) : buffer(std::move(pcm)) {
    // The chunk points into the buffer, which never moves: the entry lives behind a pointer.
    chunk = Mix_QuickLoad_RAW(buffer.Bytes(), static_cast<Uint32>(buffer.ByteCount()));
}

ChunkCache::Entry::~Entry() {
    // A quick-loaded chunk does not own its samples: this frees the chunk alone, and the buffer
    // member releases the samples afterwards.
    if (chunk) {
        Mix_FreeChunk(chunk);
    }
}

ChunkCache::ChunkCache(const SoundBank& bank) {
    for (const auto& [name, clip] : bank.Clips()) {
        entries_.emplace(Key{name, UnitPitch}, std::make_unique<Entry>(AudioBuffer::FromClip(clip)));
    }
}

ChunkCache::~ChunkCache() = default;

void ChunkCache::Add(const std::string& name, const SoundBank& bank) {
    // A chunk already made may be playing: it stays.
    const Key key{name, UnitPitch};
    if (!entries_.contains(key)) {
        entries_.emplace(key, std::make_unique<Entry>(AudioBuffer::FromClip(bank.Clip(name))));
    }
}

int ChunkCache::PitchKey(float pitch) {
    const float held = std::clamp(pitch, AudioBuffer::MinPitch, AudioBuffer::MaxPitch);
    // Nearby pitches share a key: 0.906 and 0.914 both give 91.
    return static_cast<int>(std::lround(held * UnitPitch));
}

Mix_Chunk* ChunkCache::Get(const std::string& clip, float pitch) {
    const Key key{clip, PitchKey(pitch)};
    if (const auto found = entries_.find(key); found != entries_.end()) {
        return found->second->chunk;
    }
    const auto original = entries_.find(Key{clip, UnitPitch});
    if (original == entries_.end()) {
        return nullptr;
    }
    // Resamples by the rounded pitch rather than the requested one, so the copy does not depend on
    // which request came first.
    const float rounded = static_cast<float>(key.second) / UnitPitch;
    auto entry = std::make_unique<Entry>(original->second->buffer.Resampled(rounded));
    return entries_.emplace(key, std::move(entry)).first->second->chunk;
}

} // namespace Engine
