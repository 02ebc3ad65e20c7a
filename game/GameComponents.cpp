#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/AiComponents.h"
#include "game/camera/CameraComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/control/ControlComponents.h"
#include "game/fighter/FighterComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelComponents.h"
#include "game/progress/GameData.h"
#include "game/sound/SoundComponents.h"
#include "game/spawn/SpawnComponents.h"
#include "game/style/StyleComponents.h"
#include "game/weapons/WeaponComponents.h"

namespace Game {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<GameData>("GameData")
        .Field("backgroundStyle", &GameData::backgroundStyle)
        .Field("curSoloLevel", &GameData::curSoloLevel)
        .Field("curTwoPlayersLevel", &GameData::curTwoPlayersLevel)
        .Field("Music", &GameData::Music)
        .Field("Sound", &GameData::Sound)
        .Field("joyOnLeft", &GameData::joyOnLeft)
        .Field("nonLevelScenes", &GameData::nonLevelScenes)
        .Field("onlineScenes", &GameData::onlineScenes)
        .Field("TwoPlayersMode", &GameData::TwoPlayersMode)
        .Field("EndlessMode", &GameData::EndlessMode)
        .Field("MultiplayerMode", &GameData::MultiplayerMode)
        .Field("AutoShowLevelsPanel", &GameData::AutoShowLevelsPanel)
        .Field("AutoShowMultiplayerPanel", &GameData::AutoShowMultiplayerPanel)
        .Field("p1Hero", &GameData::p1Hero)
        .Field("p1Weapon", &GameData::p1Weapon)
        .Field("p2Hero", &GameData::p2Hero)
        .Field("p2Weapon", &GameData::p2Weapon)
        .Field("healBoosters", &GameData::healBoosters)
        .Field("weaponBoosters", &GameData::weaponBoosters)
        .Field("powerBoosters", &GameData::powerBoosters)
        .Field("p1nick", &GameData::p1nick)
        .Field("p2nick", &GameData::p2nick);
    RegisterFighterComponents(registry);
    RegisterCombatComponents(registry);
    RegisterLevelComponents(registry);
    RegisterControlComponents(registry);
    RegisterSoundComponents(registry);
    RegisterCameraComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterAiComponents(registry);
    RegisterHudComponents(registry);
    RegisterHazardComponents(registry);
    RegisterSpawnComponents(registry);
    RegisterStyleComponents(registry);
}

} // namespace Game
