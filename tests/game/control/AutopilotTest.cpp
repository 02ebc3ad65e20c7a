#include "game/control/Autopilot.h"

#include "engine/physics/RigidBody.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "tests/game/control/ControlScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ControlTests::Fighter;

class AutopilotTest : public ControlTests::ControlFixture {
protected:
    // Made before the scene, as the app does, so the bot steers each step before the controllers read it.
    void Start(const std::vector<nlohmann::json>& objects) {
        Game::Autopilot::Enable(GetScene(), false);
        LoadObjects(objects);
        Frame();
    }
    static float Horizontal() { return Engine::InputAxes::Get("P1Horizontal"); }
};

TEST_F(AutopilotTest, ChasesTheNearestLivingEnemyAndNeverATeammate) {
    Start({Fighter("Hero", "Player", 0, false), Fighter("Friend", "Player", -2, true),
           Fighter("Near", "Enemy", -8, false), Fighter("Far", "Enemy", 12, false)});
    EXPECT_LT(Horizontal(), 0.0f);
    EXPECT_LT(Find<Game::PlayerController>("Hero/Torso").hAxis, 0.0f) << "the controller steers by it";
    Find<Game::StickMan>("Near").SetDead(true);
    Frame();
    EXPECT_GT(Horizontal(), 0.0f);
}

TEST_F(AutopilotTest, LetsGoOfTheAxesWhenNoEnemyIsLeft) {
    Start({Fighter("Hero", "Player", 0, false), Fighter("Foe", "Enemy", 8, false)});
    Frame({SdlEvents::Key(SDL_KEYDOWN, SDL_SCANCODE_A)});
    EXPECT_GT(Horizontal(), 0.0f) << "the bot's value covers the keys";
    Find<Game::StickMan>("Foe").SetDead(true);
    Frame();
    EXPECT_FLOAT_EQ(Horizontal(), -1.0f) << "the keys answer again";
}

// Near the head it swings: away and up to wind up, then through the head, again and again.
TEST_F(AutopilotTest, SwingsAtTheHeadOnceInRange) {
    Start({Fighter("Hero", "Player", 0, false), Fighter("Foe", "Enemy", 2, false)});
    float least = 1.0f;
    float most = -1.0f;
    for (int step = 0; step < 120; ++step) {
        Frame();
        least = std::min(least, Horizontal());
        most = std::max(most, Horizontal());
    }
    EXPECT_LT(least, -0.5f) << "winds up away from the enemy";
    EXPECT_GT(most, 0.5f) << "strikes toward it";
}

} // namespace
