#include "game/camera/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterCameraComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
