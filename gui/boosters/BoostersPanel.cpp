/*
 * Runs the booster column of the fight screen, from showing the buttons in stock to applying a
 * booster to the player's fighter. Each click handler checks the stock, looks the fighter up
 * afresh, applies the effect, takes one from the stock, saves and hides its button. The lookup
 * leaves its result in playerC and playerS, which the effect methods then read, so it has to come
 * first. The power-up alone outlasts its click: a sequence puts the normal strike power back
 * later.
 */
#include "gui/boosters/BoostersPanel.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/DamageDealer.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/pool/SimplePool.h"
#include "game/progress/GameData.h"
#include "game/weapons/Weapon.h"

namespace GUI {

namespace {

constexpr float EdgeOffset = 48.0f;
// When two people play, joysticks stand in both bottom corners: the column stands this much higher, clear of
// player 1's.
constexpr float TwoPlayersLift = 48.0f;

// These positions must match both the order of the buttons below the panel and the order of the
// stock array in OnFirstFrame.
enum ButtonIndex : size_t { HealButton = 0, WeaponButton = 1, PowerButton = 2 };

// Strikes of the body and of a composite weapon's parts; a held weapon's own dealer keeps its power.
bool IsBodyStriker(const Game::DamageDealer& dealer) {
    return dealer.Object().GetComponent<Game::Weapon>() == nullptr;
}

} // namespace

void BoostersPanel::OnFirstFrame() {
    const Game::GameData& campaign = *Game::GameData::Instance();
    // Boosters belong to the campaign; the other modes share the fight screen without them.
    if (campaign.EndlessMode || campaign.TwoPlayersMode || campaign.MultiplayerMode) {
        // Leaving here keeps boosterButtons unfilled, which Hide tolerates through its bounds
        // check.
        Object().SetActive(false);
        return;
    }
    SetPosition();
    boosterButtons.clear();
    // Passing true takes in inactive buttons as well; skipping one would shift the later buttons
    // onto the wrong stock.
    for (Engine::Button* button : Object().GetComponentsInChildren<Engine::Button>(true)) {
        boosterButtons.emplace_back(button);
    }
    const Game::GameData& record = *Game::GameData::Instance();
    const int stock[] = {record.healBoosters, record.weaponBoosters, record.powerBoosters};
    // The bound of 3 keeps the index inside stock, so further buttons are left as they are. With
    // stocks of 2, 0 and 1 only the weapon button is hidden.
    for (size_t i = 0; i < boosterButtons.size() && i < 3; ++i) {
        if (boosterButtons[i]) {
            boosterButtons[i]->Object().SetActive(stock[i] != 0);
        }
    }
}

void BoostersPanel::SetPosition() {
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    if (!rect) {
        return;
    }
    const Game::GameData& record = *Game::GameData::Instance();
    // With a single player the column takes the side opposite the joystick; with two it stays on
    // the left and is lifted instead.
    const bool joyOnLeft = record.joyOnLeft && !record.TwoPeoplePlay();
    const Engine::Vector2 anchor = joyOnLeft ? Engine::Vector2{1.0f, 0.5f} : Engine::Vector2{0.0f, 0.5f};
    rect->anchorMin = rect->anchorMax = anchor;
    // The panel's own edge, not its centre, stands the offset inward, so its buttons never touch the screen's
    // edge.
    rect->pivot = anchor;
    // The offset points into the screen: -48 from the right edge, +48 from the left one.
    rect->anchoredPosition = {joyOnLeft ? -EdgeOffset : EdgeOffset,
                              record.TwoPeoplePlay() ? TwoPlayersLift : 0.0f};
}

// Refreshes playerC and playerS on every call. HealPlayer, SpawnWeapon and PowerUp use playerS
// without a check, so call them only after this has returned true.
bool BoostersPanel::FindLivingPlayer() {
    playerC = GetScene().FindFirst<Game::PlayerController>();
    playerS = playerC ? playerC->Object().GetComponentInParent<Game::StickMan>() : nullptr;
    return playerS && !playerS->Dead;
}

void BoostersPanel::Hide(size_t button) {
    if (button < boosterButtons.size() && boosterButtons[button]) {
        boosterButtons[button]->Object().SetActive(false);
    }
}

void BoostersPanel::onHealClick() {
    Game::GameData& record = *Game::GameData::Instance();
    // The order matters: playerS may be read only once FindLivingPlayer has succeeded. A fighter
    // at full health costs no booster.
    if (record.healBoosters < 1 || !FindLivingPlayer() || playerS->curhp() >= playerS->maxHP) {
        return;
    }
    HealPlayer();
    --record.healBoosters;
    record.SaveGame();
    Hide(HealButton);
}

void BoostersPanel::HealPlayer() {
    playerS->SetCurhp(playerS->maxHP);
    if (!healParticlesTemplate || !playerC) {
        return;
    }
    // The effect becomes a child of the steered body part, so it belongs to that part while it
    // lasts.
    Engine::SceneObject& steered = playerC->Object();
    Engine::SceneObject* effect = Engine::Runtime::Current().Instantiate(*healParticlesTemplate, &steered);
    effect->SetPosition(steered.Position());
    effect->SetRotation(0.0f);
    GetScene().Remove(effect, HealEffectSeconds);
}

void BoostersPanel::onWeaponClick() {
    Game::GameData& record = *Game::GameData::Instance();
    if (record.weaponBoosters < 1 || weaponTemplates.empty()) {
        return;
    }
    // The upper bound is the list's size, and the result serves directly as an index into the
    // templates.
    const int weaponId = Engine::Random::Range(0, static_cast<int>(weaponTemplates.size()));
    if (!FindLivingPlayer()) {
        return;
    }
    // The right hand is filled first, then the left. With both hands full the click ends before
    // the stock is touched.
    if (!playerS->R_Weapon) {
        SpawnWeapon(weaponId, false);
    } else if (!playerS->L_Weapon) {
        SpawnWeapon(weaponId, true);
    } else {
        return;
    }
    --record.weaponBoosters;
    record.SaveGame();
    Hide(WeaponButton);
}

void BoostersPanel::SpawnWeapon(int WeaponID, bool InLeftHand) {
    parts.clear();
    Engine::SceneObject* arm = nullptr;
    const char* armName = InLeftHand ? Game::StickMan::LeftArmName : Game::StickMan::RightArmName;
    // The walk goes by component, so an object with three components enters parts three times. The
    // first object bearing the arm's name is the one used.
    for (Engine::Component* part : playerS->Object().GetComponentsInChildren<Engine::Component>(true)) {
        parts.emplace_back(&part->Object());
        if (!arm && part->Object().Name() == armName) {
            arm = &part->Object();
        }
    }
    // An index out of range and an empty handle both end up as null, so one check below covers
    // them.
    const Engine::SceneObject* weaponTemplate =
        WeaponID >= 0 && WeaponID < static_cast<int>(weaponTemplates.size())
            ? weaponTemplates[static_cast<size_t>(WeaponID)].Get()
            : nullptr;
    if (!arm || !weaponTemplate) {
        return;
    }
    // The weapon is placed at the arm before it takes hold, so the grip starts from the hand's
    // position.
    Engine::SceneObject* made = Game::SimplePool::Spawn(weaponTemplate, arm->Position(), 0.0f);
    weaponObj = made;
    if (auto* weapon = made ? made->GetComponent<Game::Weapon>() : nullptr) {
        weapon->TakeHold(*arm);
    }
}

void BoostersPanel::onPowerUpClick() {
    Game::GameData& record = *Game::GameData::Instance();
    if (record.powerBoosters < 1 || !FindLivingPlayer()) {
        return;
    }
    PowerUp();
    --record.powerBoosters;
    record.SaveGame();
    Hide(PowerButton);
}

void BoostersPanel::PowerUp() {
    DmgDealers.clear();
    powerUpParticles.clear();
    // DmgDealers records every dealer found, held weapons included, but only body strikers get the
    // higher power and the particles.
    for (Game::DamageDealer* dealer : playerS->Object().GetComponentsInChildren<Game::DamageDealer>(true)) {
        DmgDealers.emplace_back(dealer);
        if (!IsBodyStriker(*dealer)) {
            continue;
        }
        dealer->hitPower = PowerHitPower;
        if (powerParticlesTemplate) {
            Engine::SceneObject* effect =
                Engine::Runtime::Current().Instantiate(*powerParticlesTemplate, &dealer->Object());
            effect->SetLocalPosition({0.0f, 0.0f});
            effect->SetZ(-0.1f);
            powerUpParticles.emplace_back(effect);
            // The particles last exactly as long as the power, so they vanish when the strikes
            // weaken.
            GetScene().Remove(effect, PowerSeconds);
        }
    }
    // A countdown still running from an earlier power-up would end the new one early, so it is
    // stopped and the full ten seconds begin again.
    StopSequence("EndPowerUp");
    StartSequence(EndPowerUp(), "EndPowerUp");
}

Engine::Sequence BoostersPanel::EndPowerUp() {
    co_await Engine::WaitSeconds(PowerSeconds);
    SetNormalPower();
}

void BoostersPanel::SetNormalPower() {
    // Ten seconds have passed since the click, and the fighter may be gone by now.
    if (!playerS) {
        return;
    }
    // Dealers are collected anew rather than taken from DmgDealers, and the same test as in
    // PowerUp picks those to reset.
    for (Game::DamageDealer* dealer : playerS->Object().GetComponentsInChildren<Game::DamageDealer>(true)) {
        if (IsBodyStriker(*dealer)) {
            dealer->hitPower = NormalHitPower;
        }
    }
}

} // namespace GUI
