#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Game::HudLayers {

// The fight canvas's layer for what follows the world (health bars, hit texts): drawn over the whole world
// and under the rest of the HUD, so the end banner, the hint and the panels are never covered by a bar.
inline constexpr const char* WorldLabels = "WorldLabels";

// The layer of that canvas, or the canvas itself when it has none.
inline Engine::SceneObject& WorldLabelLayer(const Engine::Canvas& canvas) {
    Engine::SceneObject* layer = canvas.Object().FindChild(WorldLabels);
    return layer ? *layer : canvas.Object();
}

} // namespace Game::HudLayers
