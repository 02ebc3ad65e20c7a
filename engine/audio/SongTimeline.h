#pragma once

#include "engine/audio/TrackDefinition.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A note of the song at its frame within one loop.
struct NoteEvent {
    int64_t frame = 0;
    int64_t gateFrames = 1;
    float hertz = 440.0f;
    float velocity = 1.0f;
    uint32_t instrument = 0;
    // The same note gets the same seed on every pass, so the loop repeats exactly, noise included.
    uint32_t seed = 1;
};

// A track's patterns laid out in song order as one sorted list of notes. The loop is a whole number of
// bars; a note sounding past the end rings on into the next pass.
class SongTimeline {
public:
    SongTimeline(const TrackDefinition& track, int sampleRate);

    const std::vector<NoteEvent>& Events() const { return events_; }
    int64_t LoopFrames() const { return loopFrames_; }

private:
    void AddPart(const TrackDefinition& track, const TrackPart& part, int patternBars, int firstBar);

    std::vector<NoteEvent> events_;
    int64_t loopFrames_ = 0;
    double framesPerBeat_ = 0.0;
};

} // namespace Engine
