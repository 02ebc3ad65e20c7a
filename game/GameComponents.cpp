#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/progress/GameData.h"

namespace Game {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<GameData>("GameData");
}

} // namespace Game
