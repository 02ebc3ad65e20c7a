#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Game {
class DamageDealer;
class PlayerController;
class StickMan;
} // namespace Game

namespace GUI {

// The in-level boosters' buttons and effects: full health, a weapon in a free hand, and strong body strikes
// for a while. Each button works once a level visit while its stock lasts; the rules are the game's boosters.
class BoostersPanel : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> healParticlesTemplate;
    Engine::Handle<Engine::SceneObject> powerParticlesTemplate;
    std::vector<Engine::Handle<Engine::SceneObject>> weaponTemplates;
    // In order: heal, weapon, power-up.
    std::vector<Engine::Handle<Engine::Button>> boosterButtons;
    Engine::Handle<Game::PlayerController> playerC;
    Engine::Handle<Game::StickMan> playerS;
    std::vector<Engine::Handle<Engine::SceneObject>> parts;
    std::vector<Engine::Handle<Game::DamageDealer>> DmgDealers;
    std::vector<Engine::Handle<Engine::SceneObject>> powerUpParticles;
    Engine::Handle<Engine::SceneObject> weaponObj;

    static constexpr float HealEffectSeconds = 2.0f;
    // The first-time captions beside the buttons say what each booster does, until one is used or for this
    // long from the level's start (the countdown and the fight's first seconds); the preference key remembers
    // that they were shown.
    static constexpr float HintSeconds = 12.0f;
    static constexpr const char* HintShownKey = "BoosterHintShown";

    void onHealClick();
    void onWeaponClick();
    void onPowerUpClick();
    // The effects the player sees; the rules themselves are the game's boosters.
    void HealPlayer();
    void SpawnWeapon(int WeaponID, bool InLeftHand);
    void PowerUp();
    // Ends a running power-up now: each striker gets back its own power.
    void SetNormalPower();
    // On the screen side away from the joystick.
    void SetPosition();

    void OnFirstFrame() override;

private:
    // The first human fighter of the scene; false when there is none or it is dead.
    bool FindLivingPlayer();
    void Hide(size_t button);
    // Each button's badge shows its stock.
    void ShowStock();
    void ShowHints(bool shown);
    void HintSeen();
    Engine::Sequence HideHintsLater();
};

} // namespace GUI
