/*
 * Shows the booster buttons of a campaign level, passes presses to the rules in Game::Boosters and
 * plays the effects the player sees. OnFirstFrame places the column, gathers the buttons and hides
 * those without stock. Each click handler records the press on the fight tape, looks the player up
 * again and asks the rule; only when the rule reports a use does it hide the button and end the
 * captions. The handles playerC and playerS are shared: FindLivingPlayer refreshes them, and the
 * effect methods work with what the last lookup left there.
 */
#include "gui/boosters/BoostersPanel.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/boosters/Boosters.h"
#include "game/boosters/PowerUp.h"
#include "game/combat/DamageDealer.h"
#include "game/control/FightTape.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/progress/GameData.h"

namespace GUI {

namespace {

constexpr float EdgeOffset = 48.0f;
// When two people play, joysticks stand in both bottom corners: the column stands this much higher, clear of
// player 1's.
constexpr float TwoPlayersLift = 48.0f;
constexpr float HintGap = 12.0f;

// These values index boosterButtons, so they must keep the order of the stock arrays below and of
// the buttons in the object tree.
enum ButtonIndex : size_t { HealButton = 0, WeaponButton = 1, PowerButton = 2 };

} // namespace

void BoostersPanel::OnFirstFrame() {
    const Game::GameData& campaign = *Game::GameData::Instance();
    // Boosters belong to the campaign; the other modes share the fight screen without them.
    if (campaign.EndlessMode || campaign.TwoPlayersMode || campaign.MultiplayerMode) {
        Object().SetActive(false);
        return;
    }
    SetPosition();
    boosterButtons.clear();
    // Buttons are taken in the order the search returns them and replace any list from scene data.
    // Position alone decides which stock a button shows, so reordering the children would pair
    // buttons with the wrong boosters.
    for (Engine::Button* button : Object().GetComponentsInChildren<Engine::Button>(true)) {
        boosterButtons.emplace_back(button);
    }
    const Game::GameData& record = *Game::GameData::Instance();
    const int stock[] = {record.healBoosters, record.weaponBoosters, record.powerBoosters};
    bool anyShown = false;
    // With a stock of 2, 0 and 1 the heal and power-up buttons show and the weapon button is
    // hidden. The bound of 3 is the length of stock, so further buttons are left as they are.
    for (size_t i = 0; i < boosterButtons.size() && i < 3; ++i) {
        if (boosterButtons[i]) {
            boosterButtons[i]->Object().SetActive(stock[i] != 0);
            anyShown = anyShown || stock[i] != 0;
        }
    }
    ShowStock();
    // The captions are shown once ever, so a level in which no button is visible must not use up
    // that one showing.
    const bool hintDue = anyShown && Engine::Runtime::Current().Prefs().GetString(HintShownKey) != "1";
    ShowHints(hintDue);
    if (hintDue) {
        // Remembered as the level starts, so the fight itself never waits for a save.
        Engine::PreferenceStore& prefs = Engine::Runtime::Current().Prefs();
        prefs.SetString(HintShownKey, "1");
        prefs.Save();
        // The name lets HintSeen stop the wait when a booster is used before the time is up.
        StartSequence(HideHintsLater(), "HideHints");
    }
}

// Writes the counts once, at the level's start. A click needs no rewrite, because a used button is
// hidden together with its badge. Buttons without a "Count" child or a text in it are passed over.
void BoostersPanel::ShowStock() {
    const Game::GameData& record = *Game::GameData::Instance();
    const int stock[] = {record.healBoosters, record.weaponBoosters, record.powerBoosters};
    for (size_t i = 0; i < boosterButtons.size() && i < 3; ++i) {
        Engine::SceneObject* badge =
            boosterButtons[i] ? boosterButtons[i]->Object().FindChild("Count") : nullptr;
        if (auto* text = badge ? badge->GetComponentInChildren<Engine::UIText>(true) : nullptr) {
            text->text = std::to_string(stock[i]);
        }
    }
}

void BoostersPanel::ShowHints(bool shown) {
    for (const Engine::Handle<Engine::Button>& button : boosterButtons) {
        if (Engine::SceneObject* hint = button ? button->Object().FindChild("Hint") : nullptr) {
            hint->SetActive(shown);
        }
    }
}

Engine::Sequence BoostersPanel::HideHintsLater() {
    co_await Engine::WaitSeconds(HintSeconds);
    HintSeen();
}

// Both the timer and a used booster end the captions here, so whichever comes first hides the
// captions of all the buttons.
void BoostersPanel::HintSeen() {
    StopSequence("HideHints");
    ShowHints(false);
}

void BoostersPanel::SetPosition() {
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    if (!rect) {
        return;
    }
    const Game::GameData& record = *Game::GameData::Instance();
    // With two players the joystick setting is ignored and the column stays on the left, raised by
    // TwoPlayersLift.
    const bool joyOnLeft = record.joyOnLeft && !record.TwoPeoplePlay();
    const Engine::Vector2 anchor = joyOnLeft ? Engine::Vector2{1.0f, 0.5f} : Engine::Vector2{0.0f, 0.5f};
    rect->anchorMin = rect->anchorMax = anchor;
    // The panel's own edge, not its centre, stands the offset inward, so its buttons never touch the screen's
    // edge.
    rect->pivot = anchor;
    // Anchor and pivot are the same point, so the offset is the gap between the two edges. With
    // the joystick on the left, x is -48 and the panel's right edge stands 48 units inside the
    // screen's right edge.
    rect->anchoredPosition = {joyOnLeft ? -EdgeOffset : EdgeOffset,
                              record.TwoPeoplePlay() ? TwoPlayersLift : 0.0f};
    // The captions stand on the screen's side of the buttons.
    for (Engine::SceneObject* button : Object().Children()) {
        Engine::SceneObject* hint = button->FindChild("Hint");
        auto* hintRect = hint ? hint->GetComponent<Engine::RectTransform>() : nullptr;
        if (!hintRect) {
            continue;
        }
        // The caption hangs from the button's inner edge by its own facing edge. For a column on
        // the right, its right edge stands 12 units left of the button's left edge, and the text
        // is aligned right so that it ends next to the button.
        hintRect->anchorMin = hintRect->anchorMax = {joyOnLeft ? 0.0f : 1.0f, 0.5f};
        hintRect->pivot = {joyOnLeft ? 1.0f : 0.0f, 0.5f};
        hintRect->anchoredPosition = {joyOnLeft ? -HintGap : HintGap, 0.0f};
        if (auto* text = hint->GetComponent<Engine::UIText>()) {
            text->alignment =
                joyOnLeft ? Engine::TextAlignment::MiddleRight : Engine::TextAlignment::MiddleLeft;
        }
    }
}

// Refreshes both handles, whatever it returns. The click handlers use it for that effect and pass
// playerS on to the rule, so after a failed lookup the rule may receive a null or a dead fighter.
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
    // Recorded before the rule is asked, so a press that turns out to have no effect is on the
    // tape as well.
    Game::FightTape::Pressed(Game::FightTape::Press::Heal);
    FindLivingPlayer();
    if (Game::Boosters::Heal(*Game::GameData::Instance(), playerS.Get())) {
        HealPlayer();
        Hide(HealButton);
        HintSeen();
    }
}

// The health itself was filled by the booster's rule; this is what the player sees of it.
void BoostersPanel::HealPlayer() {
    if (!healParticlesTemplate || !playerC) {
        return;
    }
    // The effect is a child of the steered object and so moves with it. Position and rotation are
    // set after it is made, so those saved in the template do not matter.
    Engine::SceneObject& steered = playerC->Object();
    Engine::SceneObject* effect = Engine::Runtime::Current().Instantiate(*healParticlesTemplate, &steered);
    effect->SetPosition(steered.Position());
    effect->SetRotation(0.0f);
    GetScene().Remove(effect, HealEffectSeconds);
}

void BoostersPanel::onWeaponClick() {
    Game::FightTape::Pressed(Game::FightTape::Press::Weapon);
    FindLivingPlayer();
    std::vector<const Engine::SceneObject*> templates;
    // Each template adds one entry, even when its handle is empty, so that an index into this list
    // means the same weapon as in weaponTemplates.
    for (const auto& weapon : weaponTemplates) {
        templates.push_back(weapon.Get());
    }
    const Game::Boosters::WeaponUse use =
        Game::Boosters::GiveWeapon(*Game::GameData::Instance(), playerS.Get(), templates);
    if (use.used) {
        weaponObj = use.weapon;
        Hide(WeaponButton);
        HintSeen();
    }
}

// Puts a chosen weapon in a chosen hand without asking the stock rule or looking the player up, so
// it relies on playerS from an earlier lookup. An index out of range, such as -1 or 3 with three
// templates, does nothing.
void BoostersPanel::SpawnWeapon(int WeaponID, bool InLeftHand) {
    const Engine::SceneObject* weaponTemplate =
        WeaponID >= 0 && WeaponID < static_cast<int>(weaponTemplates.size())
            ? weaponTemplates[static_cast<size_t>(WeaponID)].Get()
            : nullptr;
    if (playerS && weaponTemplate) {
        weaponObj = Game::Boosters::PutWeaponInHand(*playerS, *weaponTemplate, InLeftHand);
    }
}

void BoostersPanel::onPowerUpClick() {
    Game::FightTape::Pressed(Game::FightTape::Press::Power);
    FindLivingPlayer();
    const Game::Boosters::PowerUse use = Game::Boosters::PowerUp(*Game::GameData::Instance(), playerS.Get());
    if (!use.used) {
        return;
    }
    // PowerUp reads this list, so it must be filled first. It holds only the strikers raised by
    // this use.
    DmgDealers.assign(use.raised.begin(), use.raised.end());
    PowerUp();
    Hide(PowerButton);
    HintSeen();
}

// The strikers were raised by the booster's rule; this is what the player sees of it.
void BoostersPanel::PowerUp() {
    // This only forgets the handles; the effect objects are removed by the timed Remove below.
    powerUpParticles.clear();
    if (!powerParticlesTemplate) {
        return;
    }
    for (const Engine::Handle<Game::DamageDealer>& dealer : DmgDealers) {
        // Handles are checked one by one, because a striker may be gone by now.
        if (!dealer) {
            continue;
        }
        Engine::SceneObject* effect =
            Engine::Runtime::Current().Instantiate(*powerParticlesTemplate, &dealer->Object());
        effect->SetLocalPosition({0.0f, 0.0f});
        effect->SetZ(-0.1f);
        powerUpParticles.emplace_back(effect);
        GetScene().Remove(effect, Game::Boosters::PowerSeconds);
    }
}

// Does nothing when no player has been looked up yet or the fighter carries no power-up. The
// Game:: prefix is needed, as plain PowerUp names this class's method here.
void BoostersPanel::SetNormalPower() {
    if (Game::PowerUp* power = playerS ? playerS->Object().GetComponent<Game::PowerUp>() : nullptr) {
        power->End();
    }
}

} // namespace GUI
