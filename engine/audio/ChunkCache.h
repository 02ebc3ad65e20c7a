#pragma once

#include "engine/audio/AudioBuffer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

struct Mix_Chunk;

namespace Engine {

class SoundBank;

// The mixer's chunks of the rendered clips, one per clip and pitch. The mixer has no pitch control, so a
// pitched sound is its own resampled copy; pitch is rounded to hundredths, which keeps the copies few (a
// random pitch from 0.8 to 1 makes at most 21) and sounds the same.
class ChunkCache {
public:
    // Converts every clip the bank has rendered at its own pitch at once, so the first play of a sound
    // does no work.
    explicit ChunkCache(const SoundBank& bank);
    ChunkCache(const ChunkCache&) = delete;
    ChunkCache& operator=(const ChunkCache&) = delete;
    // No channel may still play a chunk: halt the mixer first.
    ~ChunkCache();

    // Null for a clip the bank does not hold.
    Mix_Chunk* Get(const std::string& clip, float pitch);
    // A clip the bank rendered after this was made.
    void Add(const std::string& name, const SoundBank& bank);
    size_t Size() const { return entries_.size(); }

    static int PitchKey(float pitch);

private:
    struct Entry {
        explicit Entry(AudioBuffer pcm);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        AudioBuffer buffer;
        Mix_Chunk* chunk = nullptr;
    };
    using Key = std::pair<std::string, int>;

    std::map<Key, std::unique_ptr<Entry>> entries_;
};

} // namespace Engine
