#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/ScreenProjection.h"

namespace Engine {

class Scene;

// An orthographic camera looking at the world from its object's position.
class Camera : public Component {
public:
    // Half of the visible height, in world units; the visible width follows the picture's aspect.
    float orthographicSize = 5.0f;
    // Among several cameras the one with the highest depth shows the world.
    float depth = 0.0f;
    Color backgroundColor{0.09f, 0.10f, 0.13f, 1.0f};

    // The enabled camera on an active object with the highest depth, the earliest made among equals.
    static Camera* Main(const Scene& scene);
    // The same in the running game's scene; empty when no game runs.
    static Camera* Main();

    ScreenProjection Projection(Vector2 outputSize) const;
    Vector2 WorldToScreen(Vector2 world, Vector2 outputSize) const;
    Vector2 ScreenToWorld(Vector2 screen, Vector2 outputSize) const;
    // The same for the picture this camera was last drawn into, for code that has no renderer at hand
    // (hit texts placed over the world).
    Vector2 WorldToScreen(Vector2 world) const { return WorldToScreen(world, outputSize_); }
    Vector2 ScreenToWorld(Vector2 screen) const { return ScreenToWorld(screen, outputSize_); }
    Vector2 LastOutputSize() const { return outputSize_; }
    void SetLastOutputSize(Vector2 size) { outputSize_ = size; }

private:
    Vector2 outputSize_{1280.0f, 720.0f};
};

} // namespace Engine
