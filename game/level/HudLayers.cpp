/*
 * Finds where fight labels hang in two steps that look for the same child name, so a canvas chosen
 * for having the layer also yields that layer, not itself.
 */
#include "game/level/HudLayers.h"

#include "engine/core/ListLender.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Game::HudLayers {

Engine::SceneObject& WorldLabelLayer(const Engine::Canvas& canvas) {
    Engine::SceneObject* layer = canvas.Object().FindChild(WorldLabels);
    return layer ? *layer : canvas.Object();
}

Engine::Canvas* SceneCanvas(const Engine::Scene& scene) {
    // Each new hit text asks: the list is lent, so asking allocates nothing once it has grown.
    static Engine::ListLender<Engine::Canvas*> lists;
    // The loan must live as long as canvases, which only refers into it.
    auto loan = lists.Borrow();
    scene.FindAll(*loan);
    const std::vector<Engine::Canvas*>& canvases = *loan;
    for (Engine::Canvas* canvas : canvases) {
        if (canvas->Object().FindChild(WorldLabels)) {
            return canvas;
        }
    }
    for (Engine::Canvas* canvas : canvases) {
        if (!scene.IsKeptAcrossLoads(canvas->Object().Root())) {
            return canvas;
        }
    }
    // Reached when every canvas is kept across loads; null means the scene has none, so callers
    // must check.
    return canvases.empty() ? nullptr : canvases.front();
}

} // namespace Game::HudLayers
