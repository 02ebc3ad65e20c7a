#include "game/control/Autopilot.h"

#include "engine/physics/RigidBody.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "tests/game/control/ControlScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A room for the bot: a floor (a wall, or spikes) whose top is at floorTop, and a ceiling whose underside is
// at ceilingBottom; NaN leaves either out. The bot's part is at (0, 0), the enemy's head at (8, 1).
struct RoomCase {
    const char* name;
    const char* floorTag;
    float floorTop;
    float ceilingBottom;
    float leastVertical;
    float mostVertical;
};

class AutopilotRoomTest : public AutopilotTest, public ::testing::WithParamInterface<RoomCase> {
protected:
    static nlohmann::json Slab(const std::string& tag, float top, float height) {
        return {{"name", tag + "Slab"},
                {"tag", tag},
                {"position", {0, top - height / 2}},
                {"components", {{{"type", "BoxCollider"}, {"size", {40, height}}}}}};
    }
};

// It climbs above an enemy it can get above; under a low ceiling it dives past the enemy instead, but no
// lower than standing on the floor, and higher still over spikes.
TEST_P(AutopilotRoomTest, SteersWithinTheRoom) {
    const RoomCase& room = GetParam();
    std::vector<nlohmann::json> objects = {Fighter("Hero", "Player", 0, false),
                                           Fighter("Foe", "Enemy", 8, false)};
    if (!std::isnan(room.floorTop)) {
        objects.push_back(Slab(room.floorTag, room.floorTop, 2));
    }
    if (!std::isnan(room.ceilingBottom)) {
        objects.push_back(Slab("Wall", room.ceilingBottom + 2, 2));
    }
    Start(objects);
    EXPECT_GT(Horizontal(), 0.5f);
    const float vertical = Engine::InputAxes::Get("P1Vertical");
    EXPECT_GE(vertical, room.leastVertical);
    EXPECT_LE(vertical, room.mostVertical);
}

constexpr float None = NAN;

INSTANTIATE_TEST_SUITE_P(Rooms, AutopilotRoomTest,
                         ::testing::Values(RoomCase{"OpenRoomClimbsAbove", "Wall", None, None, 0.9f, 1.0f},
                                           RoomCase{"LowCeilingDivesUnder", "Wall", -6, 3, -1.0f, -0.9f},
                                           RoomCase{"DiveStandsOnTheFloor", "Wall", -2.5f, 3, -0.4f, -0.2f},
                                           RoomCase{"DiveKeepsAboveSpikes", "Spikes", -2.5f, 3, 0.8f, 1.0f}),
                         [](const ::testing::TestParamInfo<RoomCase>& each) {
                             return std::string(each.param.name);
                         });

} // namespace
