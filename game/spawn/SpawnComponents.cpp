/*
 * Describes the spawning components to the component registry, tying each name to a class and its
 * members, and gives the level manager its function for joining a campaign partner. A name here is
 * separate from the C++ identifier, so scene data that uses it depends on the string staying the
 * same.
 */
#include "game/spawn/SpawnComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/combat/DamageDealer.h"
#include "game/hud/HPIndicator.h"
#include "game/level/LevelManager.h"
#include "game/spawn/CampaignPartner.h"
#include "game/spawn/EnemiesSpawner.h"
#include "game/spawn/PlayerSpawner.h"
#include "game/spawn/SideColor.h"

namespace Game {

void RegisterSpawnComponents(Engine::ComponentRegistry& registry) {
    // A static hook on LevelManager, so this function has to run before anything calls through it.
    LevelManager::joinCampaignPartner = &CampaignPartner::Join;
    registry.Describe<PlayerSpawner>("PlayerSpawner")
        .Field("heroTemplates", &PlayerSpawner::heroTemplates)
        .Field("weaponTemplates", &PlayerSpawner::weaponTemplates)
        .Field("HPBar", &PlayerSpawner::HPBar)
        .Field("secondPlayer", &PlayerSpawner::secondPlayer)
        .Field("AIPlayer", &PlayerSpawner::AIPlayer);
    // Leaves out marked_, which is run-time state that SideColor sets itself.
    registry.Describe<SideColor>("SideColor")
        .Field("colorOnDark", &SideColor::colorOnDark)
        .Field("colorOnWhite", &SideColor::colorOnWhite)
        .Field("tintWhenAlike", &SideColor::tintWhenAlike);
    registry.Describe<EnemiesSpawner>("EnemiesSpawner")
        .Field("enemyTemplates", &EnemiesSpawner::enemyTemplates)
        .Field("bossTemplates", &EnemiesSpawner::bossTemplates)
        .Field("enemyNumText", &EnemiesSpawner::enemyNumText)
        .Field("curWave", &EnemiesSpawner::curWave)
        .Operation("SpawnEnemies", &EnemiesSpawner::SpawnEnemies);
}

} // namespace Game
