/*
 * Checks the line drawn for a limb, using a fighter built from JSON with a Shoulder and a Hand, by
 * loading the pair with or without a joint, running frames and reading the Hand's LineRenderer.
 */
#include "engine/render/LineRenderer.h"
#include "tests/game/fighter/FighterScene.h"

namespace FighterTests {

using Json = nlohmann::json;

// A limb line runs from its part to the part it is jointed to, and goes for good with the joint's partner.
class StickPartLine : public FighterFixture {
protected:
    void LoadLimb(bool jointed) {
        Json limb = Json::array({{{"type", "LineRenderer"}}, {{"type", "StickPart"}}});
        if (jointed) {
            limb.push_back({{"type", "HingeJoint"}, {"connectedBody", "@Man/Shoulder"}});
        }
        LoadObjects(Json::array(
            {{{"name", "Man"},
              {"scale", 0.5},
              {"components", {{{"type", "StickMan"}}}},
              {"children",
               {Body("Shoulder", "Player", {0, 2}, Json::array()), Body("Hand", "Player", {1, 2}, limb)}}}}));
    }
    Engine::LineRenderer& Line() { return PartOf<Engine::LineRenderer>("Man", "Hand"); }
};

TEST_F(StickPartLine, FollowsThePartAndItsPartner) {
    LoadLimb(true);
    EXPECT_FLOAT_EQ(Line().startWidth, 0.155f);
    EXPECT_FLOAT_EQ(Line().endWidth, 0.155f);
    PartOf<Engine::RigidBody>("Man", "Shoulder").SetVelocity({0, 3});

    RunFrames(5);

    EXPECT_TRUE(Line().visible);
    EXPECT_EQ(Line().WorldStart(), PartOf("Man", "Hand").Position());
    EXPECT_EQ(Line().WorldEnd(), PartOf("Man", "Shoulder").Position());
    // The fighter's scale of 0.5 puts both parts at world height 2 * 0.5 = 1. An end more than 0.1
    // above that shows that the line followed the rising shoulder.
    EXPECT_GT(Line().WorldEnd().y, 1.0f + 0.1f);
}

TEST_F(StickPartLine, IsHiddenWithoutAJoint) {
    LoadLimb(false);
    RunFrames(1);
    EXPECT_FALSE(Line().visible);
}

TEST_F(StickPartLine, IsHiddenOnceThePartnerIsRemoved) {
    LoadLimb(true);
    // One frame runs while the joint is whole, so the removal below takes away a partner the line
    // already had.
    RunFrames(1);
    GetScene().Remove(&PartOf("Man", "Shoulder"));
    RunFrames(3);
    EXPECT_FALSE(Line().visible);
}

} // namespace FighterTests
