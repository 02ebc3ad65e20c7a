#include "game/control/ControlComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterControlComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
