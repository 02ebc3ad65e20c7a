#pragma once

#include "engine/core/Handle.h"
#include "game/fighter/HealthBar.h"

namespace Engine {
class UIImage;
}

namespace Game {

// One fighter's health bar: the fighter gives it a tint and its health fraction, the bar image on the
// indicator's first child shows them.
class HPIndicator : public HealthBar {
public:
    Engine::Handle<Engine::UIImage> HPImage;
    float HPValue = 1.0f;
    Engine::Color _color;

    // Stores the fraction (never below 0); the image shows it limited to 0..1.
    void SetHPValue(float value) override;
    void SetColor(const Engine::Color& value) override;

    void OnCreate() override;
};

} // namespace Game
