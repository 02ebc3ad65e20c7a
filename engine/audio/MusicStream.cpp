/*
 * Mixes a track's instruments into an endless stereo stream. Render cuts each request into chunks
 * that end at the next note, the loop's end or a full block; for each it starts the due notes,
 * renders the block and moves position_ on. Within a block the voices of an instrument share a
 * mono bus, which feeds left, right and the two effect sends. The 16-bit Render goes through the
 * float one, so both advance the same state.
 */
#include "engine/audio/MusicStream.h"

#include "engine/audio/Pan.h"
#include "engine/audio/Pcm16.h"
#include "engine/audio/Saturation.h"

#include <algorithm>

namespace Engine {

// timeline_ is built from the member track_, not the argument, so track_ has to stay declared
// before it.
MusicStream::MusicStream(const TrackDefinition& track, int sampleRate)
    : track_(track), timeline_(track_, sampleRate), sampleRate_(sampleRate) {
    for (const InstrumentDefinition& definition : track_.instruments) {
        InstrumentState state;
        // Points into this object's own copy of the track, which stays put because track_ is not
        // altered later and the stream cannot be copied.
        state.definition = &definition;
        state.voices.resize(static_cast<size_t>(definition.polyphony));
        state.left = PanGain(definition.pan, 0) * definition.gain;
        state.right = PanGain(definition.pan, 1) * definition.gain;
        instruments_.push_back(std::move(state));
    }
    reverb_.Configure(track_.reverb, sampleRate);
    delay_.Configure(track_.delay, static_cast<float>(track_.SecondsPerBeat()), sampleRate);
}

void MusicStream::Restart() {
    // Voices and effect tails are wiped here, unlike at the loop's wrap in Render, which resets
    // only the two counters and lets everything ring on.
    for (InstrumentState& instrument : instruments_) {
        std::fill(instrument.voices.begin(), instrument.voices.end(), Voice{});
    }
    reverb_.Clear();
    delay_.Clear();
    nextEvent_ = 0;
    position_ = 0;
}

void MusicStream::StartNote(const NoteEvent& event) {
    InstrumentState& instrument = instruments_[event.instrument];
    std::vector<Voice>& voices = instrument.voices;
    // Takes the first idle voice, or else steals the least prominent one, where the cut is least
    // heard. The instrument needs a polyphony of at least 1, since `chosen` is dereferenced either
    // way.
    auto chosen =
        std::find_if(voices.begin(), voices.end(), [](const Voice& voice) { return !voice.Active(); });
    if (chosen == voices.end()) {
        chosen = std::min_element(voices.begin(), voices.end(), [](const Voice& a, const Voice& b) {
            return a.Prominence() < b.Prominence();
        });
    }
    chosen->Start(instrument.definition->layers, {event.hertz, event.velocity, event.gateFrames, event.seed},
                  sampleRate_);
}

void MusicStream::StartDueNotes() {
    const std::vector<NoteEvent>& events = timeline_.Events();
    // Relies on events sorted by frame. The loop starts all notes that share a frame, such as a
    // chord spread over several events.
    while (nextEvent_ < events.size() && events[nextEvent_].frame <= position_) {
        StartNote(events[nextEvent_++]);
    }
}

void MusicStream::RenderInstrument(InstrumentState& instrument, int count) {
    const InstrumentDefinition& definition = *instrument.definition;
    std::fill_n(bus_.begin(), count, 0.0f);
    bool sounding = false;
    for (Voice& voice : instrument.voices) {
        if (voice.Active()) {
            voice.RenderAdd(bus_.data(), count, scratch_);
            sounding = true;
        }
    }
    // Only the dry mix and sends are skipped; RenderBlock still runs the effects, so echoes of an
    // instrument that has gone quiet continue.
    if (!sounding) {
        return;
    }
    // The sends are mono and take the instrument's gain but not its pan, which is already folded
    // into `left` and `right`.
    const float reverb = definition.reverbSend * definition.gain;
    const float delay = definition.delaySend * definition.gain;
    for (int i = 0; i < count; ++i) {
        left_[i] += bus_[i] * instrument.left;
        right_[i] += bus_[i] * instrument.right;
        reverbSend_[i] += bus_[i] * reverb;
        delaySend_[i] += bus_[i] * delay;
    }
}

void MusicStream::RenderBlock(float* out, int count) {
    for (Block* block : {&left_, &right_, &reverbSend_, &delaySend_}) {
        std::fill_n(block->begin(), count, 0.0f);
    }
    for (InstrumentState& instrument : instruments_) {
        RenderInstrument(instrument, count);
    }
    delay_.Process(delaySend_.data(), left_.data(), right_.data(), count);
    reverb_.Process(reverbSend_.data(), left_.data(), right_.data(), count);
    for (int i = 0; i < count; ++i) {
        out[2 * i] = SoftClip(left_[i] * track_.gain);
        out[2 * i + 1] = SoftClip(right_[i] * track_.gain);
    }
}

void MusicStream::Render(float* out, int frames) {
    const int64_t loop = LoopFrames();
    // Without a loop length there is nothing to step through, so the request is filled with
    // silence. The max keeps a negative count from turning into a huge size_t.
    if (loop <= 0) {
        std::fill_n(out, static_cast<size_t>(std::max(frames, 0)) * Channels, 0.0f);
        return;
    }
    const std::vector<NoteEvent>& events = timeline_.Events();
    while (frames > 0) {
        StartDueNotes();
        // Ending a chunk at the next note puts that note on the first frame of the following
        // chunk. At position 1000 with a note at 1200, a chunk is at most 200 frames, however many
        // were asked for.
        const int64_t nextFrame = nextEvent_ < events.size() ? events[nextEvent_].frame : loop;
        // At least one frame, so a note placed at the loop's very end cannot stall the stream.
        const int count = static_cast<int>(
            std::max<int64_t>(1, std::min<int64_t>({frames, RenderScratch::BlockFrames, nextFrame - position_,
                                                    loop - position_})));
        RenderBlock(out, count);
        out += static_cast<ptrdiff_t>(count) * Channels;
        frames -= count;
        position_ += count;
        // The chunk never runs past the loop's end, so position_ lands exactly on it and no frames
        // are lost by going back to 0.
        if (position_ >= loop) {
            position_ = 0;
            nextEvent_ = 0;
        }
    }
}

void MusicStream::Render(int16_t* out, int frames) {
    while (frames > 0) {
        // converted_ holds one block, so longer requests go through it in pieces and no memory is
        // allocated.
        const int count = std::min(frames, RenderScratch::BlockFrames);
        Render(converted_.data(), count);
        std::transform(converted_.begin(), converted_.begin() + count * Channels, out, ToPcm16);
        out += static_cast<ptrdiff_t>(count) * Channels;
        frames -= count;
    }
}

} // namespace Engine
