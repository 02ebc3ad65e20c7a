/*
 * Finds the canvas that carries a scene's fight HUD, and the object on a canvas that world labels
 * hang from.
 */
#include "game/hud/HudLayers.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Game::HudLayers {

Engine::SceneObject& WorldLabelLayer(const Engine::Canvas& canvas) {
    Engine::SceneObject* layer = canvas.Object().FindChild(WorldLabels);
    return layer ? *layer : canvas.Object();
}

Engine::Canvas* SceneCanvas(const Engine::Scene& scene) {
    const std::vector<Engine::Canvas*> canvases = scene.FindAll<Engine::Canvas>();
    // A canvas with the label layer wins, wherever it stands in the list.
    for (Engine::Canvas* canvas : canvases) {
        if (canvas->Object().FindChild(WorldLabels)) {
            return canvas;
        }
    }
    // Otherwise prefer one that does not outlive the scene.
    for (Engine::Canvas* canvas : canvases) {
        if (!scene.IsKeptAcrossLoads(canvas->Object().Root())) {
            return canvas;
        }
    }
    // Null only when there is no canvas.
    return canvases.empty() ? nullptr : canvases.front();
}

} // namespace Game::HudLayers
