#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterLevelComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
