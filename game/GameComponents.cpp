/*
 * Fills the component registry in one call, tying names used in scene data to C++ types and
 * members. GameData is described here field by field and PowerUp by name alone; the other
 * components come from one function per game area, or from a static Register of the class itself.
 * Nothing is kept here between calls, the registry being the one thing handed along.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ai/AiComponents.h"
#include "game/boosters/PowerUp.h"
#include "game/camera/CameraComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/control/ControlComponents.h"
#include "game/fighter/FighterComponents.h"
#include "game/hazards/HazardComponents.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelComponents.h"
#include "game/online/NetMatchHud.h"
#include "game/progress/GameData.h"
#include "game/replay/ReplayViewer.h"
#include "game/sound/SoundComponents.h"
#include "game/spawn/SpawnComponents.h"
#include "game/style/StyleComponents.h"
#include "game/weapons/WeaponComponents.h"

namespace Game {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    // The string is the key and the member pointer its target, so a member can be renamed in C++
    // without touching scene data as long as its string stays. A pair in braces gives the lowest
    // and highest value of a field. The two current-level fields stop at MaxLevels - 1, whereas
    // nonLevelScenes and onlineScenes may equal MaxLevels: if that were 30, the limits would be 29
    // and 30.
    registry.Describe<GameData>("GameData")
        .Field("backgroundStyle", &GameData::backgroundStyle, {0, GameData::MaxStyle})
        .Field("curSoloLevel", &GameData::curSoloLevel, {0, GameData::MaxLevels - 1})
        .Field("curTwoPlayersLevel", &GameData::curTwoPlayersLevel, {0, GameData::MaxLevels - 1})
        .Field("Music", &GameData::Music)
        .Field("Sound", &GameData::Sound)
        .Field("joyOnLeft", &GameData::joyOnLeft)
        .Field("joystickFloating", &GameData::joystickFloating)
        .Field("joystickSize", &GameData::joystickSize, {GameData::JoystickSmall, GameData::JoystickLarge})
        .Field("nonLevelScenes", &GameData::nonLevelScenes, {0, GameData::MaxLevels})
        .Field("onlineScenes", &GameData::onlineScenes, {0, GameData::MaxLevels})
        .Field("TwoPlayersMode", &GameData::TwoPlayersMode)
        .Field("EndlessMode", &GameData::EndlessMode)
        .Field("MultiplayerMode", &GameData::MultiplayerMode)
        .Field("TwoPlayersCampaign", &GameData::TwoPlayersCampaign)
        .Field("AutoShowLevelsPanel", &GameData::AutoShowLevelsPanel)
        .Field("AutoShowMultiplayerPanel", &GameData::AutoShowMultiplayerPanel)
        .Field("p1Hero", &GameData::p1Hero, {0, GameData::MaxChoice})
        .Field("p1Weapon", &GameData::p1Weapon, {0, GameData::MaxChoice})
        .Field("p2Hero", &GameData::p2Hero, {0, GameData::MaxChoice})
        .Field("p2Weapon", &GameData::p2Weapon, {0, GameData::MaxChoice})
        .Field("healBoosters", &GameData::healBoosters, {0, GameData::MaxBoosters})
        .Field("weaponBoosters", &GameData::weaponBoosters, {0, GameData::MaxBoosters})
        .Field("powerBoosters", &GameData::powerBoosters, {0, GameData::MaxBoosters})
        .Field("p1nick", &GameData::p1nick)
        .Field("p2nick", &GameData::p2nick)
        .Field("screenEffects", &GameData::screenEffects)
        .Field("controlHintShown", &GameData::controlHintShown)
        .Field("slowMotion", &GameData::slowMotion, {GameData::slowMotionEvery, GameData::slowMotionNone})
        .Field("haptics", &GameData::haptics);
    // It has no fields to set from data: its state is filled by Begin during play, and the booster
    // code adds the component to a fighter that lacks one.
    registry.Describe<PowerUp>("PowerUp");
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
    // These two classes describe themselves through a static member instead of an area function.
    NetMatchHud::Register(registry);
    ReplayViewer::Register(registry);
}

} // namespace Game
