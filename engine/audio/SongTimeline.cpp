/*
 * Unrolls a track's pattern order into one list of note events at absolute frames. The constructor
 * walks the order with a running bar count, AddPart appends each part's notes from that bar on,
 * and a final sort puts the parts in time order.
 */
#include "engine/audio/SongTimeline.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SongTimeline::SongTimeline(const TrackDefinition& track, int sampleRate)
    : framesPerBeat_(track.SecondsPerBeat() * sampleRate) {
    int bar = 0;
    for (const size_t index : track.order) {
        const PatternDefinition& pattern = track.patterns[index];
        for (const TrackPart& part : pattern.parts) {
            AddPart(track, part, pattern.bars, bar);
        }
        bar += pattern.bars;
    }
    // Rounded once from the total, so rounding errors do not add up bar by bar.
    loopFrames_ = std::llround(bar * track.beatsPerBar * framesPerBeat_);
    // A stable sort keeps notes on the same frame in the order they were added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.frame < b.frame; });
}

void SongTimeline::AddPart(const TrackDefinition& track, const TrackPart& part, int patternBars,
                           int firstBar) {
    const InstrumentDefinition& instrument = track.instruments[part.instrument];
    // A short line repeats to fill its pattern: 1 bar in a 4-bar pattern is added four times. The
    // line needs at least one bar, or the loop would not advance.
    for (int bar = firstBar; bar < firstBar + patternBars; bar += part.line.bars) {
        const double barBeat = static_cast<double>(bar) * track.beatsPerBar;
        for (const GridNote& note : part.line.notes) {
            NoteEvent event;
            event.frame = std::llround((barBeat + note.start) * framesPerBeat_);
            event.gateFrames = std::max<int64_t>(1, std::llround(note.length * framesPerBeat_));
            event.velocity = note.velocity;
            event.instrument = static_cast<uint32_t>(part.instrument);
            // A drum hit has no pitch and takes the instrument's; a chord becomes one event per
            // pitch.
            const std::vector<int> pitches =
                note.pitches.empty() ? std::vector<int>{instrument.hitPitch} : note.pitches;
            for (const int pitch : pitches) {
                event.hertz = MidiToHertz(static_cast<float>(pitch));
                // Counting the events gives each note its own seed, the same whenever the track is
                // built.
                event.seed = static_cast<uint32_t>(events_.size()) + 1u;
                events_.push_back(event);
            }
        }
    }
}

} // namespace Engine
