#pragma once

#include "engine/audio/FeedbackDelay.h"
#include "engine/audio/RenderScratch.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/SongTimeline.h"
#include "engine/audio/TrackDefinition.h"
#include "engine/audio/Voice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

// Plays a track as an endless stereo stream, rendered block by block as the audio device asks for it:
// minutes of music never sit in memory and nothing stalls at the start. After the last bar the song
// carries on from the first while the last notes and the room still ring, so the loop has no seam.
// The output depends only on the track and the number of frames rendered so far, never on how the
// requests are split into blocks. Construct it outside the audio callback (it copies the track and
// allocates its voices and delay lines); after that only one audio callback pulls from it.
class MusicStream {
public:
    static constexpr int Channels = 2;

    explicit MusicStream(const TrackDefinition& track, int sampleRate = 44100);
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Interleaved left/right frames; does not allocate.
    void Render(float* out, int frames);
    void Render(int16_t* out, int frames);
    // Back to the first bar, in silence.
    void Restart();

    int SampleRate() const { return sampleRate_; }
    int64_t LoopFrames() const { return timeline_.LoopFrames(); }
    // Frames into the current pass of the loop.
    int64_t Position() const { return position_; }

private:
    struct InstrumentState {
        const InstrumentDefinition* definition = nullptr;
        std::vector<Voice> voices;
        float left = 1.0f;
        float right = 1.0f;
    };
    using Block = std::array<float, RenderScratch::BlockFrames>;

    void StartDueNotes();
    void StartNote(const NoteEvent& event);
    void RenderInstrument(InstrumentState& instrument, int count);
    void RenderBlock(float* out, int count);

    TrackDefinition track_;
    SongTimeline timeline_;
    int sampleRate_;
    std::vector<InstrumentState> instruments_;
    Reverb reverb_;
    FeedbackDelay delay_;
    RenderScratch scratch_;
    Block bus_{};
    Block left_{};
    Block right_{};
    Block reverbSend_{};
    Block delaySend_{};
    std::array<float, RenderScratch::BlockFrames * Channels> converted_{};
    size_t nextEvent_ = 0;
    int64_t position_ = 0;
};

} // namespace Engine
