/*
 * Shapes the loudness of a note sample by sample. Start turns times into per-sample steps and
 * factors, and Apply runs the stages with them, while a separate countdown of gate frames sends an
 * unfinished note to Release.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Per-sample factor that falls by 60 dB over `seconds`.
float FallFactor(float seconds, int sampleRate) {
    // Multiplying by the factor once per frame leaves 0.001 of the level at the end. At 48000 Hz,
    // 0.2 seconds are 9600 frames and the factor is about 0.99928; a time of 0 counts as one
    // frame.
    const double frames = std::max(1.0, static_cast<double>(seconds) * sampleRate);
    return static_cast<float>(std::exp(std::log(0.001) / frames));
}

} // namespace

void Envelope::Start(const EnvelopeDefinition& definition, int sampleRate, int64_t gateFrames) {
    stage_ = Stage::Attack;
    attackStep_ = 1.0f / std::max(1.0f, definition.attack * static_cast<float>(sampleRate));
    const bool percussive = definition.kind == EnvelopeKind::Decay;
    sustain_ = percussive ? 0.0f : definition.sustain;
    decayFactor_ = FallFactor(definition.decay, sampleRate);
    releaseFactor_ = FallFactor(definition.release, sampleRate);
    // Zero means no gate, so a percussive note never enters Release. A held note gets at least one
    // frame, as zero would keep it from being released.
    gateLeft_ = percussive ? 0 : std::max<int64_t>(gateFrames, 1);
}

// The state lives in locals for the loop: the compiler keeps it in registers instead of writing it back
// to memory every sample.
void Envelope::Apply(float* samples, int count) {
    Stage stage = stage_;
    float level = level_;
    int64_t gateLeft = gateLeft_;
    for (int i = 0; i < count; ++i) {
        samples[i] *= level;
        switch (stage) {
        case Stage::Attack:
            level += attackStep_;
            if (level >= 1.0f) {
                level = 1.0f;
                stage = Stage::Decay;
            }
            break;
        case Stage::Decay:
            level = sustain_ + (level - sustain_) * decayFactor_;
            // With a sustain above zero the note stays in this stage, near the sustain level,
            // until the gate closes.
            stage = sustain_ <= 0.0f && level < Silence ? Stage::Done : stage;
            break;
        case Stage::Release:
            level *= releaseFactor_;
            stage = level < Silence ? Stage::Done : stage;
            break;
        case Stage::Done:
            level = 0.0f;
            break;
        }
        // The gate may close during the attack too; the release then falls from the level reached
        // so far.
        if (gateLeft > 0 && --gateLeft == 0 && stage != Stage::Done) {
            stage = Stage::Release;
        }
    }
    stage_ = stage;
    level_ = stage == Stage::Done ? 0.0f : level;
    gateLeft_ = gateLeft;
}

} // namespace Engine
