/*
 * Spawns a fighter from a real template, switches invincibility on for one side and hits the head
 * directly, then compares health before and after. The side a fighter belongs to follows from its
 * PlayerController: side 1 for the first player, side 2 when secondPlayer is set. The switches are
 * static and outlive the runtime, so they are cleared after each test.
 */
#include "game/combat/Invincibility.h"
#include "app/Layers.h"
#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/combat/DamageReceiver.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace CombatTests {

namespace {

struct InvincibleCase {
    const char* name;
    const char* hero;
    bool secondPlayer;
    // Side 0 matches no player, which makes it the case with no protection.
    int sideOn;
    bool hurt;
};

class InvincibilityTest : public TestSupport::RuntimeFixture,
                          public ::testing::WithParamInterface<InvincibleCase> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }
    void TearDown() override {
        // Clears both sides whichever one the case used; a switch left on would keep later tests
        // in the same process from hurting that player.
        Game::Invincibility::Set(1, false);
        Game::Invincibility::Set(2, false);
        RuntimeFixture::TearDown();
    }
};

TEST_P(InvincibilityTest, OnlyTheSwitchedSideTakesNoDamage) {
    Engine::SceneObject* fighter = runtime->Instantiate(*runtime->Templates().Get(GetParam().hero));
    // A fighter without a PlayerController is left as it is, and then secondPlayer has no effect
    // on the case.
    if (auto* controller = fighter->GetComponentInChildren<Game::PlayerController>()) {
        controller->secondPlayer = GetParam().secondPlayer;
    }
    Game::Invincibility::Set(GetParam().sideOn, true);
    RunFrames(1);
    auto* man = fighter->GetComponent<Game::StickMan>();
    // Taken from the fighter itself after its first frame, so the check does not depend on the
    // health its template gives.
    const float full = man->curhp();

    fighter->FindChild("Head")->GetComponent<Game::DamageReceiver>()->ReceiveDamage(30.0f);

    EXPECT_EQ(man->curhp(), GetParam().hurt ? full - 30.0f : full);
}

INSTANTIATE_TEST_SUITE_P(Sides, InvincibilityTest,
                         ::testing::Values(InvincibleCase{"Player1Unprotected", "Hero0", false, 0, true},
                                           InvincibleCase{"Player1Protected", "Hero0", false, 1, false},
                                           InvincibleCase{"Player2NotCoveredBySide1", "Hero0", true, 1, true},
                                           InvincibleCase{"Player2Protected", "Hero0", true, 2, false},
                                           InvincibleCase{"EnemyNeverProtected", "Hero0AI", false, 1, true}),
                         [](const ::testing::TestParamInfo<InvincibleCase>& each) {
                             return std::string(each.param.name);
                         });

} // namespace

} // namespace CombatTests
