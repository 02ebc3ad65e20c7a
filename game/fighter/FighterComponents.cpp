#include "game/fighter/FighterComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterFighterComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
