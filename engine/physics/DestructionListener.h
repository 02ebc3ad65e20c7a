#pragma once

#include "engine/physics/Box2DConvert.h"

namespace Engine {

// Box2D destroys the joints and fixtures of a body it destroys; their components must forget them.
class DestructionListener : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
};

} // namespace Engine
