#pragma once

namespace Engine {
class SceneObject;
}

namespace Game {

// One frame of a HUD text zooming in: the object's scale moves toward (factor, factor) by the share
// deltaTime x speed (at most all of the way). True once the scale has arrived.
bool GrowthStep(Engine::SceneObject& object, float factor, float speed, float deltaTime);

} // namespace Game
