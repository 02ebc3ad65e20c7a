/*
 * Passes a fighter's health and tint on to an image, keeping both values here even when there is
 * no image to show them.
 */
#include "game/hud/HPIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"

#include <algorithm>

namespace Game {

void HPIndicator::OnCreate() {
    const std::vector<Engine::SceneObject*>& children = Object().Children();
    if (!children.empty()) {
        HPImage = children.front()->GetComponent<Engine::UIImage>();
    }
}

void HPIndicator::SetHPValue(float value) {
    // Not-a-number counts as empty, as health does.
    HPValue = value > 0.0f ? value : 0.0f;
    if (HPImage) {
        // A value of 1.4 stays 1.4 in HPValue but fills the bar only to 1.
        HPImage->fillAmount = std::min(HPValue, 1.0f);
    }
}

void HPIndicator::SetColor(const Engine::Color& value) {
    _color = value;
    if (HPImage) {
        HPImage->color = value;
    }
}

} // namespace Game
