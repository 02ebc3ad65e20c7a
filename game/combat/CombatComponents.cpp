#include "game/combat/CombatComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterCombatComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
