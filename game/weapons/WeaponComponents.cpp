#include "game/weapons/WeaponComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterWeaponComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
