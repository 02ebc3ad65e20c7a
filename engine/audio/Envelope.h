#pragma once

#include <cstdint>

namespace Engine {

// Adsr follows the note's length: attack, decay to the sustain level, hold while the note lasts, then
// release. Decay is percussive: attack, then a fall to silence whatever the note's length.
enum class EnvelopeKind { Adsr, Decay };

// Times are in seconds; decay and release are the times to fall by 60 dB, which is how long a sound
// seems to ring.
struct EnvelopeDefinition {
    EnvelopeKind kind = EnvelopeKind::Adsr;
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 1.0f;
    float release = 0.15f;
};

// The gain of one note over time, stepped per sample.
class Envelope {
public:
    // Starts from the current level, so a stolen voice ramps on instead of dropping to zero.
    void Start(const EnvelopeDefinition& definition, int sampleRate, int64_t gateFrames);
    bool Finished() const { return stage_ == Stage::Done; }
    // How much cutting the note off now would be heard: a note still rising counts as full, so the
    // notes of a chord never take each other's voices.
    float Prominence() const { return stage_ == Stage::Attack ? 1.0f : level_; }

    // Multiplies `count` samples by the envelope's gains and moves on by as many samples.
    void Apply(float* samples, int count);

private:
    enum class Stage { Attack, Decay, Release, Done };
    // -80 dB: below anything audible over the music, so the voice may be reused.
    static constexpr float Silence = 1e-4f;

    Stage stage_ = Stage::Done;
    float level_ = 0.0f;
    float attackStep_ = 1.0f;
    float sustain_ = 0.0f;
    float decayFactor_ = 0.0f;
    float releaseFactor_ = 0.0f;
    int64_t gateLeft_ = 0;
};

} // namespace Engine
