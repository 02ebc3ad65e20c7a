/*
 * Registers EnemyAI together with its base Steering, describing no fields for it.
 */
#include "game/ai/AiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/EnemyAI.h"

namespace Game {

void RegisterAiComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<EnemyAI, Steering>("EnemyAI");
}

} // namespace Game
