#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/camera/CameraComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/control/ControlComponents.h"
#include "game/fighter/FighterComponents.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelComponents.h"
#include "game/progress/GameData.h"
#include "game/sound/SoundComponents.h"
#include "game/weapons/WeaponComponents.h"
#include "gui/GuiComponents.h"

namespace Game {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<GameData>("GameData");
    RegisterFighterComponents(registry);
    RegisterCombatComponents(registry);
    RegisterLevelComponents(registry);
    RegisterControlComponents(registry);
    RegisterSoundComponents(registry);
    RegisterCameraComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterHudComponents(registry);
    GUI::RegisterGuiComponents(registry);
}

} // namespace Game
