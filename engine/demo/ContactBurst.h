#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class ParticleSystem;

// Plays a particle effect where its object's collider is struck hard enough: the demo's landing dust.
class ContactBurst : public Component {
public:
    Handle<ParticleSystem> effect;
    // Slower touches (resting, rolling) make no burst.
    float minimumSpeed = 2.0f;

    void OnContactBegin(const Contact& contact) override;
};

} // namespace Engine
