/*
 * Plays one note as a stack of layers. Start fills the first slots of a fixed array, and the other
 * methods visit only those, so slots left over from an earlier, fuller note stay out of the
 * result.
 */
#include "engine/audio/Voice.h"

#include <algorithm>

namespace Engine {

void Voice::Start(const std::vector<LayerDefinition>& layers, const NoteStart& note, int sampleRate) {
    layerCount_ = std::min(layers.size(), layers_.size());
    for (size_t i = 0; i < layerCount_; ++i) {
        NoteStart layerNote = note;
        // Gives each layer its own seed: note seed 2 becomes 62, 63, 64 and 65.
        layerNote.seed = note.seed * 31u + static_cast<uint32_t>(i);
        layers_[i].Start(layers[i], layerNote, sampleRate);
    }
}

bool Voice::Active() const {
    return std::any_of(layers_.begin(), layers_.begin() + static_cast<long>(layerCount_),
                       [](const LayerVoice& layer) { return layer.Active(); });
}

float Voice::Prominence() const {
    float prominence = 0.0f;
    for (size_t i = 0; i < layerCount_; ++i) {
        prominence = std::max(prominence, layers_[i].Prominence());
    }
    return prominence;
}

void Voice::RenderAdd(float* out, int count, RenderScratch& scratch) {
    for (size_t i = 0; i < layerCount_; ++i) {
        layers_[i].RenderAdd(out, count, scratch);
    }
}

} // namespace Engine
