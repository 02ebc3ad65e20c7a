#include "tests/content/SceneRun.h"

#include "engine/core/Scene.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/Camera2DFollow.h"
#include "game/fighter/StickMan.h"
#include "game/fighter/StickPart.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using ContentTests::RunOptions;
using ContentTests::SceneRun;
using Engine::Vector2;

struct FramingCase {
    std::string scene;
    Vector2 screen;
    bool online = false;
    bool twoPlayers = false;
};

void PrintTo(const FramingCase& each, std::ostream* out) {
    *out << each.scene << " at " << each.screen.x << "x" << each.screen.y;
}

struct Rect {
    Vector2 min;
    Vector2 max;
};

// Every wall and floor of the scene together, as built.
Rect Walls(const Engine::Scene& scene) {
    Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Engine::SceneObject* wall : scene.FindObjectsWithTag("Wall")) {
        if (const auto* collider = wall->GetComponent<Engine::BoxCollider>()) {
            const Vector2 half = collider->size * 0.5f;
            box.min = {std::min(box.min.x, wall->Position().x - half.x),
                       std::min(box.min.y, wall->Position().y - half.y)};
            box.max = {std::max(box.max.x, wall->Position().x + half.x),
                       std::max(box.max.y, wall->Position().y + half.y)};
        }
    }
    return box;
}

// The top of the joysticks on screen, as a share of the screen's height.
float JoystickTop(const Engine::Scene& scene, Vector2 screen) {
    float top = 0.0f;
    for (const Engine::OnScreenJoystick* joystick : scene.FindAll<Engine::OnScreenJoystick>()) {
        const auto* rect = joystick->Object().GetComponent<Engine::RectTransform>();
        const auto* canvas = joystick->Object().GetComponentInParent<Engine::Canvas>();
        if (rect && canvas && joystick->Enabled()) {
            top = std::max(top, rect->Rect().max.y * canvas->ScaleFactor() / screen.y);
        }
    }
    return top;
}

void LayOut(Engine::Runtime& runtime, Vector2 screen) {
    for (Engine::Canvas* canvas : runtime.GetScene().FindAll<Engine::Canvas>()) {
        canvas->Layout(screen);
    }
    for (Engine::Camera* camera : runtime.GetScene().FindAll<Engine::Camera>()) {
        camera->SetLastOutputSize(screen);
    }
}

// What the looks at a running fight found.
struct Framing {
    int looks = 0;
    int fightersCut = 0;
    int fightersUnderJoysticks = 0;
    std::string pastTheWalls;
    std::string firstCut;
};

// Where a look finds a living fighter's parts outside the view, or its body under the joysticks.
void Look(Engine::Runtime& runtime, Vector2 screen, Framing& framing) {
    LayOut(runtime, screen);
    const Game::LevelManager* level = Game::LevelManager::Instance();
    const Engine::Camera* camera = Engine::Camera::Main(runtime.GetScene());
    const Game::Camera2DFollow* follow = Game::Camera2DFollow::Find();
    // The first second of the fight settles the view, a hit's close-up leaves the others out on purpose, and
    // after the end the camera drifts.
    if (!level || !level->Active || !camera || !follow || follow->ZoomIn ||
        runtime.GetTime().gameTime < 4.5) {
        return;
    }
    ++framing.looks;
    const float aspect = screen.x / screen.y;
    const float size = camera->orthographicSize;
    const Vector2 centre = camera->Object().Position();
    const Rect view{centre - Vector2{size * aspect, size}, centre + Vector2{size * aspect, size}};
    const Rect walls = Walls(runtime.GetScene());
    constexpr float Slack = 0.05f;
    const bool wider = view.max.x - view.min.x > walls.max.x - walls.min.x + Slack;
    const bool taller = view.max.y - view.min.y > walls.max.y - walls.min.y + Slack;
    const bool leftOut = !wider && (view.min.x < walls.min.x - Slack || view.max.x > walls.max.x + Slack);
    const bool heightOut = !taller && (view.min.y < walls.min.y - Slack || view.max.y > walls.max.y + Slack);
    if ((leftOut || heightOut) && framing.pastTheWalls.empty()) {
        std::ostringstream text;
        text << "view x " << view.min.x << ".." << view.max.x << " y " << view.min.y << ".." << view.max.y
             << " at " << runtime.GetTime().gameTime << " s";
        framing.pastTheWalls = text.str();
    }
    const float joystickTop =
        view.min.y + (view.max.y - view.min.y) * JoystickTop(runtime.GetScene(), screen);
    bool cut = false;
    bool under = false;
    for (const Game::StickMan* fighter : runtime.GetScene().FindAll<Game::StickMan>()) {
        if (fighter->Dead) {
            continue;
        }
        for (const Game::StickPart* part : fighter->Object().GetComponentsInChildren<Game::StickPart>()) {
            const Vector2 at = part->Object().Position();
            cut = cut || at.x < view.min.x || at.x > view.max.x || at.y < view.min.y || at.y > view.max.y;
        }
        under = under || fighter->Object().Position().y < joystickTop;
        if (cut && framing.firstCut.empty()) {
            std::ostringstream text;
            text << "\"" << fighter->Object().Name() << "\" at " << runtime.GetTime().gameTime
                 << " s, view x " << view.min.x << ".." << view.max.x << " y " << view.min.y << ".."
                 << view.max.y << ", the fighter at " << fighter->Object().Position().x << ", "
                 << fighter->Object().Position().y;
            framing.firstCut = text.str();
        }
    }
    framing.fightersCut += cut ? 1 : 0;
    framing.fightersUnderJoysticks += under ? 1 : 0;
}

class CameraFramingTest : public ::testing::TestWithParam<FramingCase> {};

// A bot fight seen on a wide and an upright screen: the view never looks past the walls where they can fill
// it, and the living fighters stay whole in view, clear of the joysticks, nearly all the time (the view
// eases after a fighter that is flung, so a glimpse may lag).
TEST_P(CameraFramingTest, TheFightStaysInViewInsideTheWalls) {
    const FramingCase& given = GetParam();
    Framing framing;
    RunOptions options{given.scene, 3, 40.0f, given.online};
    options.onLoad = [&given](Engine::Runtime& runtime) {
        // As the two-player menu sets it, before the level's first frame hides or shows player 2.
        Game::GameData::Instance()->TwoPlayersMode = given.twoPlayers;
        LayOut(runtime, given.screen);
    };
    options.onCheck = [&given, &framing](Engine::Runtime& runtime) { Look(runtime, given.screen, framing); };
    const ContentTests::RunResult run = SceneRun::Play(options);
    EXPECT_EQ(run.problem, "");
    ASSERT_GT(framing.looks, 3) << "the fight hardly ran";
    EXPECT_EQ(framing.pastTheWalls, "");
    EXPECT_LE(framing.fightersCut * 10, framing.looks) << framing.fightersCut << " of " << framing.looks
                                                       << " looks cut a fighter, first " << framing.firstCut;
    EXPECT_LE(framing.fightersUnderJoysticks * 10, framing.looks)
        << framing.fightersUnderJoysticks << " of " << framing.looks
        << " looks had a fighter under a joystick";
}

std::vector<FramingCase> Cases() {
    std::vector<FramingCase> cases;
    for (const Vector2 screen : {Vector2{1280, 720}, Vector2{1080, 2340}}) {
        for (int arena = 1; arena <= 9; ++arena) {
            cases.push_back({"Multiplayer" + std::to_string(arena), screen, true});
        }
        cases.push_back({"PlayerVsPlayer", screen, false, true});
        cases.push_back({"Level12", screen});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Content, CameraFramingTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FramingCase>& each) {
                             return each.param.scene +
                                    (each.param.screen.x > each.param.screen.y ? "Wide" : "Upright");
                         });

} // namespace
