#pragma once

#include "engine/audio/LayerDefinition.h"
#include "engine/audio/LayerVoice.h"
#include "engine/audio/RenderScratch.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Engine {

// One sounding note of an instrument: all its layers together.
class Voice {
public:
    static constexpr size_t MaxLayers = 4;

    void Start(const std::vector<LayerDefinition>& layers, const NoteStart& note, int sampleRate);
    bool Active() const;
    // The most prominent layer's: the voice to steal is the least prominent.
    float Prominence() const;
    void RenderAdd(float* out, int count, RenderScratch& scratch);

private:
    std::array<LayerVoice, MaxLayers> layers_;
    size_t layerCount_ = 0;
};

} // namespace Engine
