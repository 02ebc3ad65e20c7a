/*
 * Loads a fight scene with one spawner and checks the fighter it places: hero, tags, health bar,
 * weapon hand, controls and striking power. The choices of a table row go into the game record
 * before the scene is loaded, because the spawner works from that record. Three parameterized
 * tests look at the resulting fighter from different sides, and a last test without a row covers a
 * hero number that the scene does not offer.
 */
#include "game/spawn/PlayerSpawner.h"
#include "engine/platform/Log.h"
#include "game/ai/EnemyAI.h"
#include "game/combat/DamageDealer.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/hud/HPIndicator.h"
#include "game/weapons/Weapon.h"
#include "tests/game/spawn/SpawnScene.h"

#include <gtest/gtest.h>

namespace SpawnTests {

namespace {

enum class Hand { None, Left, Right };

// One choice of mode, side and weapon with the hand expected to hold it. Weapon 0 stands for empty
// hands and goes with Hand::None; the computer opponent takes the second player's side, so
// aiPlayer is set together with secondPlayer.
struct LoadoutCase {
    const char* name;
    bool endless;
    bool secondPlayer;
    bool aiPlayer;
    int weapon;
    Hand hand;
};

// Player 1 plays hero 2, player 2 (or the computer opponent) hero 5.
constexpr int P1Hero = 2;
// Differs from P1Hero so that a spawner reading the other side's choice places a hero with the
// wrong name.
constexpr int P2Hero = 5;

class PlayerSpawnerTest : public SpawnFixture, public ::testing::WithParamInterface<LoadoutCase> {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        const LoadoutCase& loadout = GetParam();
        Game::GameData& record = Record();
        record.EndlessMode = loadout.endless;
        // A computer opponent also fills the second side, but it does not make a two-player game,
        // so that row leaves the mode off.
        record.TwoPlayersMode = loadout.secondPlayer && !loadout.aiPlayer;
        record.p1Hero = P1Hero;
        record.p2Hero = P2Hero;
        (loadout.secondPlayer ? record.p2Weapon : record.p1Weapon) = loadout.weapon;
        LoadFight({PlayerSpawner("Spawner", Tag(), 0, loadout.secondPlayer, loadout.aiPlayer)});
        spawner = GetScene().FindObject("Spawner")->GetComponent<Game::PlayerSpawner>();
        fighter = spawner->playerObj->GetComponent<Game::StickMan>();
    }

    static std::string Tag() { return GetParam().aiPlayer ? "Enemy" : "Player"; }

    // Builds names such as "Hero5AI (1)" from "Hero", 5 and "AI (1)". The suffix " (1)" belongs to
    // the placed copy; without it the result names the template.
    static std::string Template(const char* kind, int number, const char* suffix = "") {
        return kind + std::to_string(number) + suffix;
    }

    Game::PlayerSpawner* spawner = nullptr;
    Game::StickMan* fighter = nullptr;
};

TEST_P(PlayerSpawnerTest, PlacesTheChosenHeroOnItsSide) {
    const LoadoutCase& loadout = GetParam();
    const int hero = loadout.secondPlayer ? P2Hero : P1Hero;
    EXPECT_EQ(spawner->playerObj->Name(), Template("Hero", hero, loadout.aiPlayer ? "AI (1)" : " (1)"));
    EXPECT_EQ(fighter->maxHP, 150.0f);
    EXPECT_TRUE(fighter->spawned);
    EXPECT_EQ(fighter->_hpIndicator.Get(), GetScene().FindObject("Bar")->GetComponent<Game::HPIndicator>());
    ASSERT_FALSE(spawner->parts.empty());
    EXPECT_EQ(spawner->parts.front().Get(), spawner->playerObj.Get());
    for (const auto& part : spawner->parts) {
        EXPECT_EQ(part->Tag(), Tag()) << part->Name();
    }
    // The side raises its own counter and leaves the other at 0, so an opponent counted as a
    // player would be noticed.
    EXPECT_EQ(Level().playersAlive, loadout.aiPlayer ? 0 : 1);
    EXPECT_EQ(Level().enemiesAlive, loadout.aiPlayer ? 1 : 0);
}

TEST_P(PlayerSpawnerTest, PutsTheChosenWeaponInTheHandOfTheMode) {
    const LoadoutCase& loadout = GetParam();
    RunFrames(1);
    const Game::Weapon* left = fighter->L_Weapon.Get();
    const Game::Weapon* right = fighter->R_Weapon.Get();
    if (loadout.hand == Hand::None) {
        EXPECT_FALSE(left || right);
        EXPECT_FALSE(spawner->weaponObj);
        return;
    }
    const Game::Weapon* held = loadout.hand == Hand::Left ? left : right;
    ASSERT_TRUE(held);
    // The other hand must be empty, which also catches a weapon placed in both.
    EXPECT_FALSE(loadout.hand == Hand::Left ? right : left);
    EXPECT_EQ(&held->Object(), spawner->weaponObj.Get());
    EXPECT_EQ(held->Object().Name(), Template("Weapon", loadout.weapon, " (1)"));
    EXPECT_TRUE(held->picked());
    EXPECT_EQ(held->Object().Parent()->Name(),
              loadout.hand == Hand::Left ? Game::StickMan::LeftArmName : Game::StickMan::RightArmName);
    for (const auto* part : held->Object().GetComponentsInChildren<Engine::Component>(true)) {
        EXPECT_EQ(part->Object().Tag(), Tag()) << part->Object().Name();
    }
}

TEST_P(PlayerSpawnerTest, SteersAndStrikesAsItsSideDoes) {
    const LoadoutCase& loadout = GetParam();
    RunFrames(1);
    if (!loadout.aiPlayer) {
        // Steering starts with the fight.
        Level().SetActive(true);
        RunFrames(1);
        const auto* controller = fighter->Object().GetComponentInChildren<Game::PlayerController>();
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->AxisName("Horizontal"), loadout.secondPlayer ? "P2Horizontal" : "P1Horizontal");
        return;
    }
    const auto* ai = fighter->Object().GetComponentInChildren<Game::EnemyAI>();
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->liftForce, 52.0f);
    EXPECT_EQ(ai->moveForce, 20.0f);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(spawner->DmgDealers.empty());
    for (const auto& dealer : spawner->DmgDealers) {
        EXPECT_EQ(dealer->hitPower, 25.0f) << dealer->Object().Name() << ": the computer's body strikes";
    }
    // A weapon in the computer's hand strikes as hard as its template says.
    const Game::Weapon* held = fighter->L_Weapon ? fighter->L_Weapon.Get() : fighter->R_Weapon.Get();
    if (!held) {
        return;
    }
    const Engine::SceneObject* original = runtime->Templates().Get(Template("Weapon", loadout.weapon));
    for (const auto* dealer : held->Object().GetComponentsInChildren<Game::DamageDealer>(true)) {
        // The dealer on the weapon itself is compared with the template's root, because the copy's
        // root has " (1)" in its name and FindChild() looks below the root. Dealers further down
        // are matched by name.
        const bool main = &dealer->Object() == &held->Object();
        const Engine::SceneObject* same = main ? original : original->FindChild(dealer->Object().Name());
        EXPECT_EQ(dealer->hitPower, same->GetComponent<Game::DamageDealer>()->hitPower)
            << dealer->Object().Name();
    }
}

// Weapons 1 and 3 are expected in the right hand and weapon 2 in the left, for a person as well as
// for the computer. A new row needs a name of its own, because it becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, PlayerSpawnerTest,
    ::testing::Values(LoadoutCase{"Player1EmptyHands", false, false, false, 0, Hand::None},
                      LoadoutCase{"Player1StickInTheRightHand", false, false, false, 1, Hand::Right},
                      LoadoutCase{"Player2NunchakuInTheLeftHand", false, true, false, 2, Hand::Left},
                      LoadoutCase{"Player2AxeInTheRightHandInEndlessMode", true, true, false, 3, Hand::Right},
                      LoadoutCase{"OpponentNunchakuInTheLeftHand", false, true, true, 2, Hand::Left},
                      LoadoutCase{"OpponentEmptyHands", false, true, true, 0, Hand::None}),
    [](const ::testing::TestParamInfo<LoadoutCase>& each) { return std::string(each.param.name); });

// Uses the plain fixture because there is no table row here, and PlayerSpawnerTest::SetUp() needs
// one. The bad number has to end in a log entry naming the spawner, the list and the index 8, with
// no fighter left in the scene.
TEST_F(SpawnFixture, AHeroTheSceneDoesNotOfferIsLoggedAndNothingIsPlaced) {
    Record().p1Hero = 8;
    LoadFight({PlayerSpawner("Spawner", "Player", 0, false, false)});
    RunFrames(1);
    EXPECT_TRUE(Engine::Log::Contains("PlayerSpawner on \"Spawner\""));
    EXPECT_TRUE(Engine::Log::Contains("heroTemplates has no template at 8"));
    EXPECT_TRUE(GetScene().FindAll<Game::StickMan>().empty());
}

} // namespace

} // namespace SpawnTests
