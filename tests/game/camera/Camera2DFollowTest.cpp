#include "tests/game/ai/FighterJson.h"
#include "tests/support/RuntimeFixture.h"

#include "app/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/camera/Camera2DFollow.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"

#include <vector>

namespace {

using Engine::Vector2;
using FighterJson::Json;

// Fighters are alive unless a case says otherwise, so a bare position is enough for a living one.
struct Placed {
    Vector2 at;
    bool dead = false;
};

// A level with the battle camera (view size 6) and still fighters, run up to its first frame.
class Camera2DFollowTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    void Start(const std::vector<Placed>& enemies, const std::vector<Placed>& players) {
        Json objects =
            Json::array({FighterJson::LevelManager(),
                         {{"name", "Camera"},
                          {"z", -10},
                          {"components",
                           {{{"type", "Camera"}, {"orthographicSize", 6}}, {{"type", "Camera2DFollow"}}}}}});
        // Deaths are kept by name and applied after Load, because the StickMan components that
        // hold the flag do not exist before it.
        std::vector<std::pair<std::string, bool>> deaths;
        auto add = [&](const std::vector<Placed>& side, const char* steering, const char* prefix) {
            for (size_t i = 0; i < side.size(); ++i) {
                // The index keeps names unique within a side, which the lookup by name below
                // relies on.
                const std::string name = prefix + std::to_string(i);
                objects.push_back(FighterJson::Steered(name, steering, side[i].at));
                deaths.emplace_back(name, side[i].dead);
            }
        };
        add(enemies, "EnemyAI", "Enemy");
        add(players, "PlayerController", "Player");
        Load({{"objects", objects}});
        for (const auto& [name, dead] : deaths) {
            // Set before the first frame runs, so the camera does not start out by framing a
            // fighter that should be dead.
            GetScene().FindObject(name)->GetComponent<Game::StickMan>()->Dead = dead;
        }
        RunFrames(1);
        follow = GetScene().FindFirst<Game::Camera2DFollow>();
        camera = GetScene().FindFirst<Engine::Camera>();
    }

    void SetLevelActive() { Game::LevelManager::Instance()->SetActive(true); }

    // Both pointers stay null until Start has loaded the scene.
    Game::Camera2DFollow* follow = nullptr;
    Engine::Camera* camera = nullptr;
};

struct FramingCase {
    const char* name;
    std::vector<Placed> enemies;
    std::vector<Placed> players;
    Vector2 centre;
    float viewSize;
};

class FramingPass : public Camera2DFollowTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingPass, BlendsTheLivingFightersIntoACentreAndAViewSize) {
    const FramingCase& given = GetParam();
    Start(given.enemies, given.players);
    // Called directly, so the result is the raw framing without easing. The call also leaves its
    // outcome in resultVector and curOrthoSize, which are therefore read after it.
    const Vector2 centre = follow->GetVectorPosition();
    EXPECT_NEAR(centre.x, given.centre.x, 1e-4f);
    EXPECT_NEAR(centre.y, given.centre.y, 1e-4f);
    EXPECT_EQ(follow->resultVector, centre);
    EXPECT_NEAR(follow->curOrthoSize, given.viewSize, 1e-4f);
}

// E (4, 2) and P (-2, 6): centre E/4 + P/2 = (0, 3.5); view size max(|E|/2, |E/4 - P/2|) + 2 = |(2, -2.5)|
// + 2.
INSTANTIATE_TEST_SUITE_P(
    Camera2DFollow, FramingPass,
    ::testing::Values(
        FramingCase{"OneEnemyOnePlayer", {{{4, 2}}}, {{{-2, 6}}}, {0, 3.5f}, 5.2015621f},
        // The dead first enemy still raises the counter: B counts a third, then the player halves.
        FramingCase{"ADeadFighterStillCounts", {{{10, 0}, true}, {{3, 0}}}, {{{0, 0}}}, {0.5f, 0}, 4},
        FramingCase{"AllDead", {{{5, 5}, true}}, {{{-5, 1}, true}}, {0, 0}, 2}),
    [](const auto& test) { return std::string(test.param.name); });

// settledSize is the framing size held between 4 and 10. With everyone dead the framing gives 2,
// which is raised to 4. Fighters at 20 and -20 give |5 + 10| + 2 = 17, which is cut to 10.
struct SettleCase {
    const char* name;
    std::vector<Placed> enemies;
    std::vector<Placed> players;
    float settledSize;
};

class ViewSize : public Camera2DFollowTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(ViewSize, SettlesBetweenTheLimits) {
    Start(GetParam().enemies, GetParam().players);
    SetLevelActive();
    // At 0.02 of the remaining gap per frame, 600 frames leave about 0.98^600, or 0.000005 of it,
    // far inside the tolerance.
    RunFrames(600);
    EXPECT_NEAR(camera->orthographicSize, GetParam().settledSize, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera2DFollow, ViewSize,
    ::testing::Values(SettleCase{"AllDeadAtTheSmallest", {{{3, 0}, true}}, {{{-3, 0}, true}}, 4},
                      SettleCase{"AWideSpreadAtTheLargest", {{{20, 0}}}, {{{-20, 0}}}, 10}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Camera2DFollowTest, BeforeTheFightTheViewSizeMovesAtOneTwentiethOfTheRate) {
    // With all fighters dead the target size is a constant 4, so the expected step depends on the
    // rate alone.
    Start({{{3, 0}, true}}, {{{-3, 0}, true}});
    for (const bool active : {false, true}) {
        if (active) {
            SetLevelActive();
        }
        // Read afresh in each pass, since every frame closes a share of the gap that is left. From
        // a gap of 2, an inactive level moves the size by 0.002 and an active one by 0.04.
        const float before = camera->orthographicSize;
        RunFrames(1);
        const float rate = 0.02f * (active ? 1.0f : 0.05f);
        EXPECT_NEAR(camera->orthographicSize, before + (4.0f - before) * rate, 1e-5f) << "active " << active;
    }
}

TEST_F(Camera2DFollowTest, WhilePausedTheCameraNeitherMovesNorZooms) {
    Start({{{6, 2}}}, {{{2, 4}}});
    SetLevelActive();
    // Ten frames set the camera going first, so that standing still afterwards comes from the
    // pause.
    RunFrames(10);
    // Frames keep running at time scale 0, and the exact comparisons below allow no drift at all
    // over 50 of them.
    runtime->SetTimeScale(0.0f);
    const Vector2 position = follow->Object().Position();
    const float size = camera->orthographicSize;
    RunFrames(50);
    EXPECT_EQ(follow->Object().Position(), position);
    EXPECT_EQ(camera->orthographicSize, size);
}

TEST_F(Camera2DFollowTest, AHitZoomClosesInOnTheHitAtTheSmallestSize) {
    Start({{{6, 0}}}, {{{-6, 0}}});
    SetLevelActive();
    follow->ZoomIn = true;
    // Both fighters stand at height 0, so a camera that ends up at height 3 can only have followed
    // the hit point.
    follow->hitPosition = {1, 3};
    RunFrames(300);
    EXPECT_NEAR(camera->orthographicSize, 4.0f, 0.01f);
    EXPECT_NEAR(follow->Object().Position().y, 3.0f, 0.01f);
    // The look-ahead sways the camera around the hit point, never farther than its reach.
    EXPECT_LT(std::abs(follow->Object().Position().x - 1.0f), follow->lookAheadFactor);
    // Following works in two dimensions and must leave the depth given in the scene untouched.
    EXPECT_EQ(follow->Object().Z(), -10.0f);
}

// The look-ahead leads the camera 3 units past an aim more than 0.1 to one side of where the camera was, on
// that side, and otherwise fades at 0.5 units a second.
TEST_F(Camera2DFollowTest, TheLookAheadLeadsOnTheSideOfTheAimAndFadesNearIt) {
    Start({{{6, 0}}}, {{{-6, 0}}});
    SetLevelActive();
    follow->ZoomIn = true;
    struct Step {
        float aimOffset;
        float lookAhead;
    };
    for (const Step step : {Step{5.0f, 3.0f}, Step{-5.0f, -3.0f}, Step{0.05f, -3.0f + 0.02f * 0.5f}}) {
        follow->hitPosition = follow->m_LastTargetPosition + Vector2{step.aimOffset, 0.0f};
        RunFrames(1);
        EXPECT_NEAR(follow->m_LookAheadPos.x, step.lookAhead, 1e-5f) << "aim offset " << step.aimOffset;
        EXPECT_EQ(follow->m_LookAheadPos.y, 0.0f);
    }
}

// In a hit close-up the follow glides with half its smoothing time: a close-up with damping 2 moves exactly
// as the framing does with damping 1, towards the same aim.
TEST_F(Camera2DFollowTest, ACloseUpGlidesWithHalfTheSmoothingTime) {
    std::vector<Vector2> moved;
    for (const auto& [damping, closeUp] :
         {std::pair{1.0f, false}, std::pair{2.0f, true}, std::pair{1.0f, true}}) {
        // Before the fight, with no gravity: the fighters stand still, so the aim is the same in every run.
        GetScene().ClearForLoad();
        Start({{{6, 2}}}, {{{-2, 0}}});
        RunFrames(5);
        follow->damping = damping;
        follow->ZoomIn = closeUp;
        follow->hitPosition = follow->GetVectorPosition();
        const Vector2 before = follow->Followed().centre;
        RunFrames(1);
        moved.push_back(follow->Followed().centre - before);
    }
    EXPECT_NEAR(moved[1].x, moved[0].x, 1e-5f);
    EXPECT_NEAR(moved[1].y, moved[0].y, 1e-5f);
    EXPECT_GT(std::abs(moved[2].x - moved[0].x), 1e-3f) << "a close-up with the same damping glides faster";
}

// The fit keeps each fighter's parts from frame to frame: a part taken on deep in a fighter's tree after the
// fight began widens the view to hold it, and once switched off it is let go again.
TEST_F(Camera2DFollowTest, TheFitFollowsAPartTakenOnAndSwitchedOffMidFight) {
    Start({}, {{{0, 0}}});
    SetLevelActive();
    RunFrames(600);
    const float alone = camera->orthographicSize;
    Engine::SceneObject* torso = GetScene().FindObject("Player0")->FindChild("Torso");
    ASSERT_NE(torso, nullptr);
    Engine::SceneObject* holder = GetScene().CreateObject("Holder", torso);
    Engine::SceneObject* far = GetScene().CreateObject("Far", holder);
    far->SetPosition({0.0f, 14.0f});
    RunFrames(120);
    EXPECT_GT(camera->orthographicSize, alone + 2.0f);
    holder->SetActive(false);
    RunFrames(300);
    EXPECT_NEAR(camera->orthographicSize, alone, 0.05f);
}

} // namespace
