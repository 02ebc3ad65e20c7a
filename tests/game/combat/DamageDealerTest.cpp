#include "game/combat/DamageDealer.h"
#include "engine/input/Haptics.h"
#include "engine/platform/Log.h"
#include "game/camera/Camera2DFollow.h"
#include "game/combat/DamageReceiver.h"
#include "game/control/PlayerController.h"
#include "game/hud/CameraShake.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "tests/game/combat/CombatScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CombatTests::CombatFixture;
using Game::DamageDealer;
using Game::DamageReceiver;
using Game::StickMan;

// A lone striker at the origin touching the one part of a fighter from the first physics step.
class StrikeTest : public CombatFixture {
protected:
    void LoadStrike(const std::string& dealerType, const std::string& part, bool onlyForSteelArms = false,
                    const std::string& targetTag = "Enemy") {
        LoadObjects({Body("Fist", "Striker", {0.0f, 0.0f}, {Dealer(dealerType)}),
                     Fighter("Victim", targetTag,
                             {Body("Part", targetTag, {0.45f, 0.0f}, {Receiver(part, onlyForSteelArms)})})});
    }
    StickMan& Victim() { return Get<StickMan>("Victim"); }
};

struct HitCase {
    const char* dealer;
    const char* part;
    bool onlyForSteelArms;
    // Zero for a blocked hit.
    float damage;
    const char* text;
};

class HitRulesTest : public StrikeTest, public ::testing::WithParamInterface<HitCase> {};

// Damage is the base times the part's factor; a soft damager cannot hurt a part only steel arms can; every
// touch pushes both bodies apart, blocked or not.
TEST_P(HitRulesTest, DamagesOrBlocksAndAlwaysPushesApart) {
    const HitCase& hit = GetParam();
    LoadStrike(hit.dealer, hit.part, hit.onlyForSteelArms);
    RunFrames(1);

    EXPECT_FLOAT_EQ(Victim().curhp(), 100.0f - hit.damage);
    if (hit.damage > 0.0f) {
        ASSERT_EQ(Hits().size(), 1u);
        EXPECT_EQ(Hits()[0]["dealer"], hit.dealer);
        EXPECT_EQ(Hits()[0]["part"], hit.part);
        EXPECT_FLOAT_EQ(Hits()[0]["damage"].get<float>(), hit.damage);
        EXPECT_EQ(Hits()[0]["text"], hit.text);
        EXPECT_EQ(Count("blocked"), 0);
        EXPECT_FALSE(Get<DamageReceiver>("Part").active) << "the hit window has begun";
    } else {
        EXPECT_TRUE(Hits().empty());
        EXPECT_EQ(Count("blocked"), 1);
        EXPECT_TRUE(Get<DamageReceiver>("Part").active) << "a blocked hit opens no hit window";
        EXPECT_TRUE(Get<DamageDealer>("Fist").active);
    }
    // An impulse of 45 on a body of mass 1, held to the most a knock-back may change a speed by: still far
    // beyond what the touch itself gives.
    EXPECT_NEAR(Speed("Part"), Game::FightScale::KnockBackSpeed, 0.5f);
    EXPECT_NEAR(Speed("Fist"), Game::FightScale::KnockBackSpeed, 0.5f);
    EXPECT_EQ(Count("slowMos"), 0) << "no human player took part";
}

INSTANTIATE_TEST_SUITE_P(Combat, HitRulesTest,
                         ::testing::Values(HitCase{"hand", "head", false, 30.0f, "Head Punch"},
                                           HitCase{"hand", "torso", false, 15.0f, "Body Punch"},
                                           HitCase{"head", "head", false, 30.0f, "Head Bounce"},
                                           HitCase{"torso", "head", false, 30.0f, "Head Butt"},
                                           HitCase{"head", "leg", false, 15.0f, "Leg Butt"},
                                           HitCase{"leg", "hand", false, 15.0f, "Arm Kick"},
                                           HitCase{"nunchaku", "torso", true, 0.0f, ""},
                                           HitCase{"axe", "torso", true, 15.0f, "Body Axe"}),
                         [](const auto& param) {
                             return std::string(param.param.dealer) + "On" + param.param.part;
                         });

// Steel on steel and a parry with a stick throw sparks, whatever the touch does besides: two lightsabers
// clash, and a stick sparks against whatever strikes it.
struct SparkCase {
    const char* name;
    const char* first;
    const char* second;
    // Each side's dealer throws its own.
    int sparks;
};

class SparkTest : public CombatFixture, public ::testing::WithParamInterface<SparkCase> {};

TEST_P(SparkTest, ClashesAndParriesThrowSparks) {
    const SparkCase& param = GetParam();
    LoadObjects({Body("First", "SideA", {0.0f, 0.0f}, {Dealer(param.first)}),
                 Body("Second", "SideB", {0.45f, 0.0f}, {Dealer(param.second)})});
    RunFrames(1);
    EXPECT_EQ(Count("blocked"), param.sparks);
    EXPECT_TRUE(Hits().empty()) << "no part was struck";
}

INSTANTIATE_TEST_SUITE_P(Combat, SparkTest,
                         ::testing::Values(SparkCase{"LightsabersClash", "lightsaber", "lightsaber", 2},
                                           SparkCase{"ALightsaberOnAnAxe", "lightsaber", "axe", 0},
                                           SparkCase{"AStickParriesAFist", "hand", "stick", 1},
                                           SparkCase{"TwoSticksParryEachOther", "stick", "stick", 2},
                                           SparkCase{"AxesMeetSilently", "axe", "axe", 0}),
                         [](const auto& each) { return std::string(each.param.name); });

// A blow from 30 damage on shakes the screen; one just below does not.
struct ShakeCase {
    const char* name;
    float hitPower;
    bool shakes;
};

class HeavyHitTest : public CombatFixture, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(HeavyHitTest, ShakesTheScreenFromThirtyDamage) {
    const ShakeCase& param = GetParam();
    LoadObjects({{{"name", "Shake"}, {"components", {{{"type", "CameraShake"}}}}},
                 Body("Fist", "Striker", {0.0f, 0.0f}, {Dealer("hand", param.hitPower)}),
                 Fighter("Victim", "Enemy", {Body("Part", "Enemy", {0.45f, 0.0f}, {Receiver("head")})})});
    RunFrames(1);
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_FLOAT_EQ(Hits()[0]["damage"].get<float>(), param.hitPower) << "a head takes the full power";
    EXPECT_EQ(Get<Game::CameraShake>("Shake").strength > 0.0f, param.shakes);
}

INSTANTIATE_TEST_SUITE_P(Combat, HeavyHitTest,
                         ::testing::Values(ShakeCase{"JustBelow", 29.9f, false},
                                           ShakeCase{"Thirty", 30.0f, true}, ShakeCase{"Sixty", 60.0f, true}),
                         [](const auto& each) { return std::string(each.param.name); });

// With vibration switched on, a blow from 30 damage on buzzes for 20 to 60 ms with its strength (full at 60),
// and so does a knock-out of any strength; a new player's game never buzzes.
struct BuzzCase {
    const char* name;
    float hitPower;
    float victimHealth;
    bool vibration;
    int buzzMs;
};

class VibrationTest : public CombatFixture, public ::testing::WithParamInterface<BuzzCase> {};

TEST_P(VibrationTest, BuzzesOnHeavyBlowsAndKnockOutsOnlyWhenAskedFor) {
    const BuzzCase& param = GetParam();
    nlohmann::json victim =
        Fighter("Victim", "Enemy", {Body("Part", "Enemy", {0.45f, 0.0f}, {Receiver("head")})});
    victim["components"][0]["maxHP"] = param.victimHealth;
    LoadObjects({Body("Fist", "Striker", {0.0f, 0.0f}, {Dealer("hand", param.hitPower)}), victim});
    Game::GameData::Instance()->haptics = param.vibration;
    const int before = Engine::Haptics::PulseCount();
    RunFrames(1);
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_EQ(Engine::Haptics::PulseCount() - before, param.buzzMs > 0 ? 1 : 0);
    if (param.buzzMs > 0) {
        EXPECT_EQ(Engine::Haptics::LastPulseMs(), param.buzzMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Combat, VibrationTest,
                         ::testing::Values(BuzzCase{"JustBelowThirty", 29.9f, 100.0f, true, 0},
                                           BuzzCase{"Thirty", 30.0f, 100.0f, true, 40},
                                           BuzzCase{"Sixty", 60.0f, 100.0f, true, 60},
                                           BuzzCase{"AWeakKnockOut", 10.0f, 5.0f, true, 60},
                                           BuzzCase{"SixtyWithVibrationOff", 60.0f, 100.0f, false, 0},
                                           BuzzCase{"AKnockOutWithVibrationOff", 10.0f, 5.0f, false, 0}),
                         [](const auto& each) { return std::string(each.param.name); });

// A knock-back never changes a body's speed by more than the bound: a light hand is nudged as far as a heavy
// chest, and a body heavy enough takes the plain impulse.
TEST_F(StrikeTest, AKnockBackChangesSpeedByAtMostTheBound) {
    const float bound = Game::FightScale::KnockBackSpeed;
    const std::vector<float> masses{0.1f, 1.0f, 20.0f};
    std::vector<nlohmann::json> objects;
    for (size_t i = 0; i < masses.size(); ++i) {
        const std::string name = std::to_string(i);
        const Engine::Vector2 at{0.0f, 3.0f * static_cast<float>(i)};
        objects.push_back(Body("Fist" + name, "Striker", at, {Dealer("hand")}, masses[i]));
        objects.push_back(Fighter("Victim" + name, "Enemy",
                                  {Body("Part" + name, "Enemy", at + Engine::Vector2{0.45f, 0.0f},
                                        {Receiver("torso")}, masses[i])}));
    }
    LoadObjects(objects);
    RunFrames(1);
    for (size_t i = 0; i < masses.size(); ++i) {
        EXPECT_NEAR(Speed("Part" + std::to_string(i)), std::min(bound, 45.0f / masses[i]), 0.05f * bound)
            << "mass " << masses[i];
    }
}

struct ExemptCase {
    const char* name;
    const char* targetTag;
    bool dealerActive;
    bool victimDead;
};

class ExemptTest : public StrikeTest, public ::testing::WithParamInterface<ExemptCase> {};

// Nothing at all happens: no damage, no spark, no push.
TEST_P(ExemptTest, TouchDoesNothing) {
    const ExemptCase& exempt = GetParam();
    LoadStrike("axe", "head", false, exempt.targetTag);
    Get<DamageDealer>("Fist").active = exempt.dealerActive;
    if (exempt.victimDead) {
        Victim().SetDead(true);
    }
    RunFrames(1);

    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(Count("blocked"), 0);
    EXPECT_LT(Speed("Part"), 0.5f);
    EXPECT_LT(Speed("Fist"), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Combat, ExemptTest,
                         ::testing::Values(ExemptCase{"SameTag", "Striker", true, false},
                                           ExemptCase{"Wall", "Wall", true, false},
                                           ExemptCase{"FreeWeapon", "Weapon", true, false},
                                           ExemptCase{"InactiveDealer", "Enemy", false, false},
                                           ExemptCase{"DeadVictim", "Enemy", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Two fists of a living fighter; the first hits the victim's torso at once.
class HitWindowTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        LoadObjects(
            {Fighter("Boxer", "Striker",
                     {Body("FistA", "Striker", {0.0f, 0.0f}, {Dealer("hand")}),
                      Body("FistB", "Striker", {0.0f, 5.0f}, {Dealer("hand")})}),
             Fighter("Victim", "Enemy", {Body("Part", "Enemy", {0.45f, 0.0f}, {Receiver("torso")})})});
        RunFrames(1);
    }
    // Brings the victim's part to rest and a fist to rest against it, from the left (side -1) or the right.
    void Touch(const std::string& fist, float side = -1.0f) {
        const Engine::Vector2 part = Get<Engine::RigidBody>("Part").Position();
        Place("Part", part);
        Place(fist, part + Engine::Vector2{0.45f * side, 0.0f});
        RunFrames(1);
    }
    float Health() { return Get<StickMan>("Victim").curhp(); }
};

TEST_F(HitWindowTest, NeitherSideRepeatsTheHitUntilTheWindowEnds) {
    ASSERT_FLOAT_EQ(Health(), 85.0f);
    const double hitTime = GameTime();

    RunUntil(hitTime + 0.1);
    Touch("FistA");
    EXPECT_LT(Speed("Part"), 0.5f) << "the striking fist does nothing at all within the window";
    Place("FistA", {-20.0f, 0.0f});
    Touch("FistB", 1.0f);
    EXPECT_GT(Speed("Part"), 0.5f * Game::FightScale::KnockBackSpeed) << "a second fist still pushes";
    EXPECT_FLOAT_EQ(Health(), 85.0f) << "but the part cannot be hurt";

    RunUntil(hitTime + 0.25);
    EXPECT_TRUE(Get<DamageDealer>("FistA").active);
    EXPECT_TRUE(Get<DamageReceiver>("Part").active);
    Touch("FistA");
    EXPECT_FLOAT_EQ(Health(), 70.0f);
}

// A fist pressed against a body deals one hit; only a new touch hits again.
TEST_F(HitWindowTest, ALastingTouchHitsOnce) {
    RunUntil(GameTime() + 0.25);
    Get<DamageDealer>("FistA").force = 0.0f;
    Touch("FistA");
    ASSERT_EQ(Hits().size(), 2u);
    RunUntil(GameTime() + 0.5);
    EXPECT_EQ(Hits().size(), 2u);
}

// Hazards keep hurting other parts at once: spikes take one leg and, 0.1 s later, the other.
TEST_F(CombatFixture, SpikesHurtEachLegInTurn) {
    Engine::Log::Clear();
    LoadObjects({{{"template", "Spikes"}, {"position", {0.0, -1.0}}},
                 Fighter("Victim", "Enemy",
                         {Body("LegL", "Enemy", {-0.5f, -0.1f}, {Receiver("leg")}),
                          Body("LegR", "Enemy", {0.5f, 3.0f}, {Receiver("leg")})})});
    RunFrames(1);
    RunUntil(GameTime() + 0.1);
    Place("LegR", {0.5f, -0.1f});
    RunFrames(1);

    ASSERT_EQ(Hits().size(), 2u);
    EXPECT_EQ(Hits()[1]["text"], "Leg Spikes");
    EXPECT_FLOAT_EQ(Get<StickMan>("Victim").curhp(), 70.0f);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Error), 0u) << "the effect templates load cleanly";
    EXPECT_NE(GetScene().FindObject("Blood"), nullptr);
    EXPECT_NE(GetScene().FindObject("HitText"), nullptr);
}

// Tables are indexed by the two enumerations: data that would read past their ends is refused or replaced.
TEST_F(CombatFixture, BadTablesAndTypesAreLoggedWithSafeFallbacks) {
    Engine::Log::SetEcho(false);
    nlohmann::json shortTable = Dealer("hand");
    shortTable["parts_names"] = {"Head"};
    LoadObjects({Body("Unknown", "Striker", {0.0f, 0.0f}, {Dealer("hammer")}),
                 Body("Short", "Striker", {0.0f, 3.0f}, {shortTable})});
    Engine::Log::SetEcho(true);

    EXPECT_EQ(GetScene().FindObject("Unknown"), nullptr);
    EXPECT_TRUE(Engine::Log::Contains("test.json")) << "the loader names the file and the path";
    EXPECT_TRUE(Engine::Log::Contains("parts_names has 1 entries instead of 4"));
    EXPECT_EQ(Get<DamageDealer>("Short").HitText(DamageReceiver::elements::leg), "Leg Punch");
}

// A hit involving a human player: a level whose fight runs, the player's fist against an enemy.
class SlowMoTest : public CombatFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Game::GameData::Instance()->TwoPlayersMode = GetParam();
        LoadObjects(
            {{{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
             {{"name", "BattleCamera"}, {"components", {{{"type", "Camera"}}, {{"type", "Camera2DFollow"}}}}},
             Fighter(
                 "Hero", "Player",
                 {Body("Fist", "Player", {0.0f, 5.0f}, {Dealer("hand"), {{"type", "PlayerController"}}})}),
             Fighter("Enemy", "Enemy", {Body("Part", "Enemy", {0.45f, 0.0f}, {Receiver("torso")})})});
        RunFrames(1);
        Level().SetActive(true);
        Place("Fist", {0.0f, 0.0f});
        RunFrames(1);
    }
    Game::LevelManager& Level() { return Get<Game::LevelManager>("Level"); }
    Game::Camera2DFollow& Camera() { return Get<Game::Camera2DFollow>("BattleCamera"); }
    bool Steering() { return Get<Game::PlayerController>("Fist").Enabled(); }
};

TEST_P(SlowMoTest, SlowsTheGameWithSteeringOffThenRestoresBoth) {
    const bool twoPlayers = GetParam();
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_FLOAT_EQ(runtime->TimeScale(), DamageDealer::SlowMoScale);
    EXPECT_TRUE(Level().SlowMo);
    EXPECT_FALSE(Steering());
    EXPECT_EQ(Camera().ZoomIn, !twoPlayers) << "two players sharing the screen keep the whole fight in view";
    EXPECT_NEAR(Camera().hitPosition.x, 0.25f, 0.05f);
    EXPECT_EQ(Count("slowMos"), 1);

    RunUntil(GameTime() + DamageDealer::SlowMoLength);
    EXPECT_FLOAT_EQ(runtime->TimeScale(), 1.0f);
    EXPECT_FALSE(Level().SlowMo);
    EXPECT_TRUE(Steering());
    EXPECT_FALSE(Camera().ZoomIn);
}

TEST_P(SlowMoTest, EndsEvenWhenTheStrikingPartIsRemovedInTheMiddle) {
    ASSERT_FLOAT_EQ(runtime->TimeScale(), DamageDealer::SlowMoScale);
    GetScene().Remove(GetScene().FindObject("Hero"));
    RunUntil(GameTime() + DamageDealer::SlowMoLength);
    EXPECT_FLOAT_EQ(runtime->TimeScale(), 1.0f);
    EXPECT_FALSE(Level().SlowMo);
}

INSTANTIATE_TEST_SUITE_P(Combat, SlowMoTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "TwoPlayers" : "OnePlayer"; });

struct SlowMotionCase {
    const char* name;
    int choice;
    // The fist meets a part only steel arms can hurt: a touch, not a hit.
    bool blocked;
    bool slowed;
    bool steering;
};

class SlowMotionChoiceTest : public CombatFixture, public ::testing::WithParamInterface<SlowMotionCase> {};

// The comfort choice: every touch slows the game with the steering off (the default), only a damaging hit
// slows it, or nothing does; unless every touch does, the player steers on through it.
TEST_P(SlowMotionChoiceTest, SlowsWhatTheChoiceSaysAndKeepsTheSteering) {
    const SlowMotionCase& given = GetParam();
    Game::GameData::Instance()->slowMotion = given.choice;
    LoadObjects(
        {{{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
         {{"name", "BattleCamera"}, {"components", {{{"type", "Camera"}}, {{"type", "Camera2DFollow"}}}}},
         Fighter("Hero", "Player",
                 {Body("Fist", "Player", {0.0f, 5.0f}, {Dealer("hand"), {{"type", "PlayerController"}}})}),
         Fighter("Enemy", "Enemy",
                 {Body("Part", "Enemy", {0.45f, 0.0f}, {Receiver("torso", given.blocked)})})});
    RunFrames(1);
    auto& level = Get<Game::LevelManager>("Level");
    level.SetActive(true);
    Place("Fist", {0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(Hits().size(), given.blocked ? 0u : 1u);
    EXPECT_FLOAT_EQ(runtime->TimeScale(), given.slowed ? 0.35f : 1.0f);
    EXPECT_EQ(Get<Game::PlayerController>("Fist").Enabled(), given.steering);
    RunUntil(GameTime() + 0.3f);
    EXPECT_FLOAT_EQ(runtime->TimeScale(), 1.0f);
    EXPECT_TRUE(Get<Game::PlayerController>("Fist").Enabled());
    EXPECT_FALSE(level.SlowMo);
}

INSTANTIATE_TEST_SUITE_P(Combat, SlowMotionChoiceTest,
                         ::testing::Values(SlowMotionCase{"EveryTouchBlocked", 0, true, true, false},
                                           SlowMotionCase{"EveryTouchHit", 0, false, true, false},
                                           SlowMotionCase{"HitsOnlyBlocked", 1, true, false, true},
                                           SlowMotionCase{"HitsOnlyHit", 1, false, true, true},
                                           SlowMotionCase{"NoneHit", 2, false, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
