/*
 * Describes EnemyAI with its two forces, which its physics step multiplies by the steering axes,
 * each between -1 and 1.
 */
#include "game/ai/AiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/EnemyAI.h"

namespace Game {

void RegisterAiComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<EnemyAI>("EnemyAI")
        .Field("liftForce", &EnemyAI::liftForce)
        .Field("moveForce", &EnemyAI::moveForce);
}

} // namespace Game
