#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Game {

// Where a fighter shows its health: the fighter gives it a tint at its first frame and its health fraction at
// every change. The HUD's bar is the one kind.
class HealthBar : public Engine::Component {
public:
    virtual void SetHPValue(float value) = 0;
    virtual void SetColor(const Engine::Color& value) = 0;
};

} // namespace Game
