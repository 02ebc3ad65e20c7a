#include "tests/support/RuntimeFixture.h"

#include "app/Layers.h"
#include "engine/physics/RigidBody.h"
#include "game/hazards/CircularSaw.h"
#include "tests/support/TestNames.h"

#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Game::CircularSaw;

// A saw on a rail object; the saw starts at the rail's origin.
class CircularSawTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    CircularSaw& LoadSaw(nlohmann::json fields, float railRotation = 0.0f) {
        fields["type"] = "CircularSaw";
        const nlohmann::json body = {{"type", "RigidBody"}, {"bodyType", 1}};
        const nlohmann::json shape = {{"type", "CircleCollider"}, {"radius", 0.5}};
        const nlohmann::json saw = {{"name", "Saw"}, {"components", {body, shape, fields}}};
        const nlohmann::json rail = {{"name", "Rail"}, {"rotation", railRotation}, {"children", {saw}}};
        Load({{"objects", {rail}}});
        return *GetScene().FindObject("Saw")->GetComponent<CircularSaw>();
    }

    static Vector2 Position(const CircularSaw& saw) { return saw.body->Position(); }
};

struct CycleCase {
    const char* name;
    nlohmann::json fields;
    // Activate is called whenever the saw is idle, this many times at most.
    int calls;
    // Which end each arrival reached ('E' the end point, 'S' the start), in order.
    std::string arrivals;
    // The pattern goes on for as long as the level runs; only its start is compared.
    bool repeats;
};

class SawCycleTest : public CircularSawTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(SawCycleTest, TravelsAndStopsShortOfEachEndAsItsFlagsSay) {
    const Vector2 start{0.0f, 0.0f};
    const Vector2 end{4.0f, 0.0f};
    nlohmann::json fields = GetParam().fields;
    fields["endPosition"] = {end.x, end.y};
    CircularSaw& saw = LoadSaw(fields);
    RunFrames(1);
    std::string arrivals;
    int calls = GetParam().calls;
    bool wasActive = saw.active;
    for (int frame = 0; frame < 250; ++frame) {
        if (!saw.active && calls > 0) {
            --calls;
            saw.Activate();
            wasActive = wasActive || saw.active;
        }
        RunFrames(1);
        if (wasActive && !saw.active) {
            const Vector2 at = Position(saw);
            const Vector2 reached = at.x > 2.0f ? end : start;
            arrivals += at.x > 2.0f ? 'E' : 'S';
            EXPECT_LE(Vector2::Distance(at, reached), CircularSaw::ArrivalDistance);
            EXPECT_GT(Vector2::Distance(at, reached), 0.05f) << "the travel stops short, never on the point";
            EXPECT_EQ(saw.body->Velocity(), Vector2{});
        }
        wasActive = saw.active;
    }
    // Every saw spins, whether it travels or not.
    EXPECT_LT(saw.body->Rotation(), -1.0f);
    if (GetParam().arrivals.empty()) {
        EXPECT_EQ(Position(saw), start);
    }
    if (GetParam().repeats) {
        EXPECT_EQ(arrivals.substr(0, GetParam().arrivals.size()), GetParam().arrivals);
    } else {
        EXPECT_EQ(arrivals, GetParam().arrivals);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SawCycleTest,
    ::testing::Values(
        CycleCase{"SelfActiveReturning", {{"selfActive", true}, {"returning", true}}, 0, "ESES", true},
        CycleCase{"SelfActiveOnce", {{"selfActive", true}}, 0, "E", false},
        CycleCase{"OnCallReturning", {{"returning", true}}, 3, "ESE", false},
        CycleCase{"OnCallOneWay", nlohmann::json::object(), 3, "E", false},
        CycleCase{"WaitsForACall", {{"returning", true}}, 0, "", false},
        CycleCase{"NotMoving", {{"selfActive", true}, {"moving", false}}, 3, "", false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CircularSawTest, AnEndWithinArrivalDistanceOfTheStartIsNeverTravelled) {
    CircularSaw& saw = LoadSaw({{"endPosition", {0.4, 0.0}}, {"selfActive", true}, {"returning", true}});
    for (int frame = 0; frame < 50; ++frame) {
        saw.Activate();
        RunFrames(1);
        EXPECT_FALSE(saw.active);
    }
    EXPECT_EQ(Position(saw), Vector2{});
}

TEST_F(CircularSawTest, ASawTooFastToBeMeasuredInsideTheArrivalZoneStopsJustPastTheEnd) {
    // 70 units a second cover 1.4 units between two measurements: the saw is measured 0.8 before the end
    // and 0.6 past it, never inside the zone.
    CircularSaw& saw = LoadSaw({{"endPosition", {5, 0}}, {"speed", 14}, {"selfActive", true}});
    RunFrames(50);
    EXPECT_FALSE(saw.active);
    EXPECT_EQ(saw.body->Velocity(), Vector2{});
    EXPECT_NEAR(Position(saw).x, 5.6f, 1e-3f);
}

struct VelocityCase {
    Vector2 end;
    float speed;
    float railRotation;
    Vector2 velocity;
};

class SawVelocityTest : public CircularSawTest, public ::testing::WithParamInterface<VelocityCase> {};

// At the same speed, a path twice as long is travelled twice as fast; a turned rail turns the travel.
TEST_P(SawVelocityTest, TheVelocityIsTheWholePathTimesSpeed) {
    const VelocityCase& c = GetParam();
    CircularSaw& saw = LoadSaw(
        {{"endPosition", {c.end.x, c.end.y}}, {"speed", c.speed}, {"selfActive", true}}, c.railRotation);
    RunFrames(2);
    EXPECT_NEAR(saw.body->Velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(saw.body->Velocity().y, c.velocity.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Paths, SawVelocityTest,
                         ::testing::Values(VelocityCase{{3, 0}, 1, 0, {3, 0}},
                                           VelocityCase{{6, 0}, 1, 0, {6, 0}},
                                           VelocityCase{{6, 0}, 0.5f, 0, {3, 0}},
                                           VelocityCase{{0, -2}, 2, 0, {0, -4}},
                                           VelocityCase{{3, 0}, 1, 90, {0, 3}}),
                         [](const auto& each) {
                             using TestSupport::NumberName;
                             const VelocityCase& c = each.param;
                             return "Path" + NumberName(c.end.x) + "_" + NumberName(c.end.y) + "Speed" +
                                    NumberName(c.speed) + "Turned" + NumberName(c.railRotation);
                         });

TEST_F(CircularSawTest, APauseStopsTheSpinAndTheTravelWhichGoOnAfterIt) {
    CircularSaw& saw = LoadSaw({{"endPosition", {8, 0}}, {"selfActive", true}, {"rotationSpeed", 90}});
    RunFrames(10);
    runtime->SetTimeScale(0.0f);
    const Vector2 position = Position(saw);
    const float rotation = saw.body->Rotation();
    RunFrames(30);
    EXPECT_EQ(Position(saw), position);
    EXPECT_EQ(saw.body->Rotation(), rotation);
    EXPECT_TRUE(saw.active);
    runtime->SetTimeScale(1.0f);
    RunFrames(10);
    EXPECT_GT(Position(saw).x, position.x);
    // Clockwise turns the angle down: 10 steps of 0.02 s at 90 degrees a second.
    EXPECT_NEAR(saw.body->Rotation() - rotation, -18.0f, 0.5f);
}

TEST_F(CircularSawTest, ActivateStopsATravellingSelfActiveSawWhichRestartsTheNextFrame) {
    CircularSaw& saw = LoadSaw({{"endPosition", {8, 0}}, {"selfActive", true}});
    RunFrames(5);
    saw.Activate();
    EXPECT_FALSE(saw.active);
    EXPECT_EQ(saw.body->Velocity(), Vector2{});
    RunFrames(1);
    EXPECT_TRUE(saw.active);
    EXPECT_NEAR(saw.body->Velocity().x, 8.0f, 1e-3f);
}

// Calls that come while a travel runs restart it rather than run a second one beside it, which would
// carry on past a swapped end point for ever.
TEST_F(CircularSawTest, CallsDuringATravelStillEndItAtTheEnd) {
    CircularSaw& saw = LoadSaw({{"endPosition", {4, 0}}, {"returning", true}});
    RunFrames(1);
    for (int call = 0; call < 3; ++call) {
        saw.Activate();
        RunFrames(5);
    }
    RunFrames(100);
    EXPECT_FALSE(saw.active);
    EXPECT_LE(Vector2::Distance(Position(saw), {4, 0}), CircularSaw::ArrivalDistance);
    EXPECT_EQ(saw.startPosition, (Vector2{4, 0}));
}

} // namespace
