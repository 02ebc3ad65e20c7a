/*
 * Picks the camera that shows the world and converts between world and screen points. Each
 * conversion builds a fresh projection from the object's current position, so moving the object or
 * changing the size takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"

#include <vector>

namespace Engine {

Camera* Camera::Main(const Scene& scene) {
    // Asked every frame by whatever follows the screen: the list is kept so the lookup allocates nothing.
    static std::vector<Camera*> cameras;
    scene.FindAll(cameras);
    Camera* main = nullptr;
    for (Camera* camera : cameras) {
        // The strict comparison keeps the first one found among equal depths.
        if (camera->Enabled() && (!main || camera->depth > main->depth)) {
            main = camera;
        }
    }
    return main;
}

Camera* Camera::Main() {
    return Runtime::HasCurrent() ? Main(Runtime::Current().GetScene()) : nullptr;
}

ScreenProjection Camera::Projection(Vector2 outputSize) const {
    return {Object().Position(), orthographicSize, outputSize};
}

Vector2 Camera::WorldToScreen(Vector2 world, Vector2 outputSize) const {
    return Projection(outputSize).WorldToScreen(world);
}

Vector2 Camera::ScreenToWorld(Vector2 screen, Vector2 outputSize) const {
    return Projection(outputSize).ScreenToWorld(screen);
}

} // namespace Engine
