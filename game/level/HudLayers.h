#pragma once

namespace Engine {
class Canvas;
class Scene;
class SceneObject;
} // namespace Engine

namespace Game::HudLayers {

// The fight canvas's layer for what follows the world (health bars, hit texts): drawn over the whole world
// and under the rest of the HUD, so the end banner, the hint and the panels are never covered by a bar.
inline constexpr const char* WorldLabels = "WorldLabels";

// The layer of that canvas, or the canvas itself when it has none.
Engine::SceneObject& WorldLabelLayer(const Engine::Canvas& canvas);

// The scene's own screen canvas: the one with the world-label layer, else the first that came with the
// scene, else any. Never, while the scene has one of its own, a canvas kept across loads such as the
// cross-promotion's, which draws over every screen.
Engine::Canvas* SceneCanvas(const Engine::Scene& scene);

} // namespace Game::HudLayers
