/*
 * Presses the booster buttons of a loaded level by touch and checks the effect on the fighter, the
 * stock in the record, the stored save slot and whether the button can be pressed again. Stocks
 * are set in the record before StartFight; a further StartFight is a new visit that keeps the
 * record but builds the level anew. A refused press must leave both the stock and the saved slot
 * as they were.
 */
#include "gui/boosters/BoostersPanel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/UIText.h"
#include "game/boosters/Boosters.h"
#include "game/combat/DamageDealer.h"
#include "game/fighter/StickMan.h"
#include "game/weapons/Weapon.h"
#include "tests/support/FightFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Game::DamageDealer;
using Game::StickMan;

// The booster buttons of a real campaign level, pressed by touch.
class BoostersPanelTest : public TestSupport::FightFixture {
protected:
    static constexpr const char* Heal = "Canvas/Boosters/Heal";
    static constexpr const char* Weapon = "Canvas/Boosters/Weapon";
    static constexpr const char* Power = "Canvas/Boosters/PowerUp";

    // Looks the fighter up at each call, so a call after another StartFight finds the new level's
    // fighter and not the one of the visit before. The throw makes a level without a player fail
    // the test instead of going through a null pointer.
    StickMan& Player() {
        for (StickMan* fighter : GetScene().FindAll<StickMan>()) {
            if (!fighter->enemy) {
                return *fighter;
            }
        }
        throw std::runtime_error("no player fighter");
    }
    DamageDealer& Striker(const std::string& part) {
        return *Player().Object().FindChild(part)->GetComponent<DamageDealer>();
    }
    // The slot as text: a test takes it before a press and compares it after, to tell whether the
    // press saved anything.
    std::string StoredSlot() { return runtime->Prefs().GetString(Game::GameData::SlotKey); }
    // Frames until that much game time has passed since the mark: hit slow motion stretches it.
    void RunGameSecondsSince(double mark, double seconds) {
        // The cap of 5000 frames ends the wait if game time stands still; the checks that follow
        // then fail instead of the test hanging.
        for (int i = 0; i < 5000 && runtime->GetTime().gameTime < mark + seconds; ++i) {
            Frame();
        }
    }
};

// The refused press comes before the real one, so the test also shows that it does not use up the
// one press a level visit allows.
TEST_F(BoostersPanelTest, HealFillsAWoundedFighterOnceAndIsRefusedAtFullHealth) {
    StartFight("Level1");
    ASSERT_EQ(Player().maxHP, 150.0f);
    const std::string saved = StoredSlot();
    Touch(Heal);
    EXPECT_EQ(Record().healBoosters, 1) << "nothing used at 150 of 150";
    EXPECT_EQ(StoredSlot(), saved);
    EXPECT_TRUE(Pressable(Heal));

    Player().SetCurhp(40.0f);
    Touch(Heal);
    EXPECT_EQ(Player().curhp(), 150.0f);
    EXPECT_EQ(Record().healBoosters, 0);
    EXPECT_NE(StoredSlot(), saved) << "the use is saved at once";
    EXPECT_FALSE(Pressable(Heal)) << "once a level visit";
}

TEST_F(BoostersPanelTest, TheWeaponGoesToTheFreeHandAndBothHandsFullUseNothing) {
    // The stock runs through the whole test: 3, then 2 and 1 after the two presses that arm a
    // hand, still 1 after the refused press.
    Record().weaponBoosters = 3;
    StartFight("Level1");
    ASSERT_FALSE(Player().R_Weapon);
    Touch(Weapon);
    ASSERT_TRUE(Player().R_Weapon) << "the right hand first";
    EXPECT_EQ(Player().R_Weapon->Object().Parent()->Name(), "R_Arm");
    EXPECT_EQ(Record().weaponBoosters, 2);
    EXPECT_FALSE(Pressable(Weapon)) << "once a level visit";

    // A new visit of the level: the button is back while the stock lasts.
    StartFight("Level1");
    const Engine::SceneObject& weaponTemplate =
        *GetScene().FindFirst<GUI::BoostersPanel>()->weaponTemplates[0];
    // Fills the right hand without a booster (false is the right hand, true the left), so the
    // stock is still 2 when the button is touched.
    ASSERT_NE(Game::Boosters::PutWeaponInHand(Player(), weaponTemplate, false), nullptr);
    Touch(Weapon);
    ASSERT_TRUE(Player().L_Weapon) << "the right hand is full";
    EXPECT_EQ(Player().L_Weapon->Object().Parent()->Name(), "L_Arm");
    EXPECT_EQ(Record().weaponBoosters, 1);

    StartFight("Level1");
    Game::Boosters::PutWeaponInHand(Player(), weaponTemplate, false);
    Game::Boosters::PutWeaponInHand(Player(), weaponTemplate, true);
    ASSERT_TRUE(Player().R_Weapon && Player().L_Weapon);
    const std::string saved = StoredSlot();
    Touch(Weapon);
    EXPECT_EQ(Record().weaponBoosters, 1) << "both hands full: nothing used";
    EXPECT_EQ(StoredSlot(), saved);
    EXPECT_TRUE(Pressable(Weapon));

    Record().weaponBoosters = 0;
    StartFight("Level1");
    EXPECT_FALSE(Pressable(Weapon)) << "a stock of 0 hides the button from the start";
}

TEST_F(BoostersPanelTest, PowerUpHitsWithFiftyForTenSecondsThenEachStrikerWithItsOwnPower) {
    StartFight("Level1");
    // Every body striker's power before, as the level gave them.
    std::map<const DamageDealer*, float> before;
    for (DamageDealer* dealer : Player().Object().GetComponentsInChildren<DamageDealer>(true)) {
        // Keyed by the striker itself, as powers may differ from part to part; the pointers hold
        // because the level is not loaded again in this test.
        before[dealer] = dealer->hitPower;
    }
    ASSERT_EQ(Striker("Head").hitPower, 30.0f);
    // Read before the touch, so the time the touch itself takes counts towards the ten seconds;
    // the checks at 9.9 and 10.1 leave a tenth of a second on either side.
    const double pressed = runtime->GetTime().gameTime;
    Touch(Power);
    EXPECT_EQ(Record().powerBoosters, 0);
    EXPECT_FALSE(Pressable(Power));
    for (const auto& [dealer, power] : before) {
        EXPECT_EQ(dealer->hitPower, 50.0f) << dealer->Object().Name();
    }
    RunGameSecondsSince(pressed, 9.9);
    EXPECT_EQ(Striker("Head").hitPower, 50.0f);
    RunGameSecondsSince(pressed, 10.1);
    EXPECT_EQ(Striker("Head").hitPower, 30.0f);
    for (const auto& [dealer, power] : before) {
        EXPECT_EQ(dealer->hitPower, power) << dealer->Object().Name() << " gets back its own power";
    }
}

TEST_F(BoostersPanelTest, ADeadFighterUsesNothing) {
    StartFight("Level1");
    // Wounded first, so that full health cannot be the reason why the heal is refused.
    Player().SetCurhp(40.0f);
    const std::string saved = StoredSlot();
    Player().SetDead(true);
    for (const char* button : {Heal, Weapon, Power}) {
        // Either answer to death passes: a button that cannot be pressed, or one whose press uses
        // nothing.
        if (Pressable(button)) {
            Touch(button);
        }
    }
    EXPECT_EQ(Record().healBoosters + Record().weaponBoosters + Record().powerBoosters, 3);
    EXPECT_EQ(StoredSlot(), saved);
}

TEST_F(BoostersPanelTest, EachButtonShowsItsStockAndTheFirstVisitSaysWhatEachDoes) {
    Record().healBoosters = 3;
    Record().weaponBoosters = 12;
    StartFight("Level1");
    auto shown = [this](const std::string& path) {
        return GetScene().FindObject("Canvas")->FindChild(path)->ActiveInHierarchy();
    };
    auto badge = [this](const std::string& button) {
        return GetScene()
            .FindObject("Canvas")
            ->FindChild("Boosters/" + button + "/Count/Text")
            ->GetComponent<Engine::UIText>()
            ->text;
    };
    EXPECT_EQ(badge("Heal"), "3");
    EXPECT_EQ(badge("Weapon"), "12");
    EXPECT_EQ(badge("PowerUp"), "1");
    for (const char* button : {"Heal", "Weapon", "PowerUp"}) {
        EXPECT_TRUE(shown(std::string("Boosters/") + button + "/Hint")) << button;
    }
    Touch(Heal);
    EXPECT_TRUE(shown("Boosters/Weapon/Hint")) << "a press that used nothing leaves the captions";
    Player().SetCurhp(40.0f);
    Touch(Heal);
    EXPECT_FALSE(shown("Boosters/Weapon/Hint")) << "a booster used: the captions have done their work";
    EXPECT_EQ(runtime->Prefs().GetString("BoosterHintShown"), "1");

    StartFight("Level1");
    EXPECT_EQ(badge("Heal"), "2");
    EXPECT_FALSE(shown("Boosters/Weapon/Hint")) << "only the first time";
}

// The countdown and the first eight seconds of the fight.
TEST_F(BoostersPanelTest, TheCaptionsGoAfterTwelveSecondsUnused) {
    // Read before the level loads, so the countdown is part of the twelve seconds; 11.5 and 12.5
    // lie on either side of the limit.
    const double start = runtime->GetTime().gameTime;
    StartFight("Level1");
    auto hint = [this] { return GetScene().FindObject("Canvas")->FindChild("Boosters/Heal/Hint"); };
    RunGameSecondsSince(start, 11.5);
    EXPECT_TRUE(hint()->ActiveSelf());
    RunGameSecondsSince(start, 12.5);
    EXPECT_FALSE(hint()->ActiveSelf());
    EXPECT_EQ(runtime->Prefs().GetString("BoosterHintShown"), "1");
}

} // namespace
