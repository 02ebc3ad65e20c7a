#pragma once

#include "engine/audio/LayerDefinition.h"
#include "engine/audio/NoteGrid.h"
#include "engine/audio/Reverb.h"

#include <optional>
#include <vector>

namespace Engine {

// A layer of a clip: one tone from `start` for `length` seconds, or a line of notes (jingles) that
// begins at `start`.
struct ClipLayer {
    LayerDefinition sound;
    float start = 0.0f;
    // How long the tone is held; by default until its release just fits before the clip ends.
    std::optional<float> length;
    std::optional<NoteLine> notes;
    // -1 left .. 1 right, for stereo renders.
    float pan = 0.0f;
};

// A sound effect: layers mixed, then saturated, given some room, scaled and safely limited.
struct ClipDefinition {
    static constexpr float MaxDuration = 10.0f;

    float duration = 0.5f;
    // Tempo and metre of the layers' note lines.
    float tempo = 120.0f;
    int beatsPerBar = 4;
    float gain = 1.0f;
    float drive = 1.0f;
    // When set, the clip is scaled so its loudest sample has this level, whatever the layers add up to.
    std::optional<float> peak;
    ReverbDefinition reverb;
    std::vector<ClipLayer> layers;
};

} // namespace Engine
