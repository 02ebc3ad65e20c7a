#include "game/sound/SoundComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterSoundComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace Game
