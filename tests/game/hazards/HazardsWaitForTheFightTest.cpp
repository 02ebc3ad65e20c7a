#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/control/PlayerController.h"
#include "tests/support/FightFixture.h"

#include <gtest/gtest.h>

namespace {

// Level5 through the real scene: its floor has a spike strip at each end. The player's fighter is thrown down
// onto the left one, once while the countdown runs and once in the fight.
class HazardsWaitForTheFightTest : public TestSupport::FightFixture {
protected:
    Game::StickMan& Player() {
        return *GetScene()
                    .FindFirst<Game::PlayerController>()
                    ->Object()
                    .GetComponentInParent<Game::StickMan>();
    }
    // Every part moved by the same step, so the ragdoll arrives whole, falling fast.
    void ThrowOntoTheSpikes() {
        const Engine::Vector2 spikes = GetScene().FindObject("SpikesLeft")->Position();
        const Engine::Vector2 step = spikes + Engine::Vector2{0.0f, 2.0f} - Player().Object().Position();
        for (Engine::RigidBody* part : Player().Object().GetComponentsInChildren<Engine::RigidBody>()) {
            part->Teleport({part->Position() + step, part->Rotation()});
            part->SetVelocity({0.0f, -8.0f});
        }
    }
};

TEST_F(HazardsWaitForTheFightTest, SpikesHurtOnlyOnceTheCountdownHasLetTheFightGo) {
    struct Case {
        bool fightOn;
        bool hurt;
    };
    for (const Case each : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(each.fightOn ? "in the fight" : "during the countdown");
        if (each.fightOn) {
            StartFight("Level5");
        } else {
            ASSERT_TRUE(runtime->Scenes().LoadNow("Level5"));
            RunSeconds(0.5f);
            ASSERT_FALSE(Level().Active);
        }
        const float health = Player().CurHP;
        ThrowOntoTheSpikes();
        RunSeconds(0.6f);
        EXPECT_EQ(Player().CurHP < health, each.hurt) << Player().CurHP << " of " << health;
        if (!each.fightOn) {
            EXPECT_FALSE(Level().Active) << "the countdown ended within the throw";
        }
    }
}

} // namespace
