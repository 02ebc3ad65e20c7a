#include "game/hud/HudComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterHudComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
