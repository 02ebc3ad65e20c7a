#include "tests/content/SceneRun.h"

#include "engine/core/Scene.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/Camera2DFollow.h"
#include "game/fighter/StickMan.h"
#include "game/hazards/Explosive.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using ContentTests::RunOptions;
using ContentTests::SceneRun;
using Engine::Vector2;

struct Box {
    Vector2 min;
    Vector2 max;
    float Area() const { return std::max(0.0f, max.x - min.x) * std::max(0.0f, max.y - min.y); }
};

Box Intersection(const Box& a, const Box& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

struct ClearanceCase {
    std::string scene;
    Vector2 screen;
};

void PrintTo(const ClearanceCase& each, std::ostream* out) {
    *out << each.scene << " at " << each.screen.x << "x" << each.screen.y;
}

void LayOut(Engine::Runtime& runtime, Vector2 screen) {
    for (Engine::Canvas* canvas : runtime.GetScene().FindAll<Engine::Canvas>()) {
        canvas->Layout(screen);
    }
    for (Engine::Camera* camera : runtime.GetScene().FindAll<Engine::Camera>()) {
        camera->SetLastOutputSize(screen);
    }
}

// The boosters, the pause button and the joysticks on screen, in shares of the screen from the bottom left.
std::vector<std::pair<std::string, Box>> HudPieces(const Engine::Scene& scene, Vector2 screen) {
    std::vector<const Engine::SceneObject*> pieces;
    if (const Engine::SceneObject* canvas = scene.FindObject("Canvas")) {
        for (const char* path : {"Boosters/Heal", "Boosters/Weapon", "Boosters/PowerUp", "PauseButton"}) {
            if (const Engine::SceneObject* piece = canvas->FindChild(path);
                piece && piece->ActiveInHierarchy()) {
                pieces.push_back(piece);
            }
        }
    }
    for (const Engine::OnScreenJoystick* joystick : scene.FindAll<Engine::OnScreenJoystick>()) {
        if (joystick->Enabled()) {
            pieces.push_back(&joystick->Object());
        }
    }
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Engine::SceneObject* piece : pieces) {
        const auto* rect = piece->GetComponent<Engine::RectTransform>();
        const auto* canvas = piece->GetComponentInParent<Engine::Canvas>();
        if (rect && canvas) {
            const float scale = canvas->ScaleFactor();
            boxes.push_back(
                {piece->Name(),
                 {{rect->Rect().min.x * scale / screen.x, rect->Rect().min.y * scale / screen.y},
                  {rect->Rect().max.x * scale / screen.x, rect->Rect().max.y * scale / screen.y}}});
        }
    }
    return boxes;
}

// Every spike strip, saw and barrel, as its shape's box in the world.
std::vector<std::pair<std::string, Box>> Hazards(const Engine::Scene& scene) {
    std::vector<const Engine::SceneObject*> objects;
    for (const Game::DamageDealer* dealer : scene.FindAll<Game::DamageDealer>()) {
        if (dealer->damager_type == Game::DamageDealer::elements::spikes ||
            dealer->damager_type == Game::DamageDealer::elements::saw) {
            objects.push_back(&dealer->Object());
        }
    }
    for (const Game::Explosive* barrel : scene.FindAll<Game::Explosive>()) {
        objects.push_back(&barrel->Object());
    }
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Engine::SceneObject* object : objects) {
        Vector2 low;
        Vector2 high;
        const auto* collider = object->GetComponent<Engine::Collider>();
        if (!collider || !collider->LocalBounds(low, high)) {
            continue;
        }
        Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const Vector2 corner : {low, high, Vector2{low.x, high.y}, Vector2{high.x, low.y}}) {
            const Vector2 at = object->TransformPoint(corner);
            box = {{std::min(box.min.x, at.x), std::min(box.min.y, at.y)},
                   {std::max(box.max.x, at.x), std::max(box.max.y, at.y)}};
        }
        boxes.push_back({object->Name(), box});
    }
    return boxes;
}

struct Clearance {
    // When the last hit close-up was still on, in real seconds.
    double closeUp = -1.0;
    int countdownLooks = 0;
    int fightLooks = 0;
    // Looks at which some hazard or fighter had more than a sliver of itself under a piece of the HUD.
    int countdownCovered = 0;
    int spawnsCovered = 0;
    int fightCovered = 0;
    std::string first;
};

// The share of each thing hidden under the HUD, the largest one named.
void Look(Engine::Runtime& runtime, Vector2 screen, Clearance& clearance) {
    LayOut(runtime, screen);
    const Game::LevelManager* level = Game::LevelManager::Instance();
    const Engine::Camera* camera = Engine::Camera::Main(runtime.GetScene());
    const Game::Camera2DFollow* follow = Game::Camera2DFollow::Find();
    // A hit's close-up frames the hit and leaves the rest to the edges for a moment, and the view takes a
    // moment to widen after it.
    constexpr double AfterCloseUp = 0.5;
    if (!level || level->Completed || !camera || !follow || follow->ZoomIn ||
        runtime.GetTime().gameTime < 0.9 ||
        (clearance.closeUp >= 0.0 && runtime.GetTime().realTime - clearance.closeUp < AfterCloseUp)) {
        return;
    }
    const float aspect = screen.x / screen.y;
    const float size = camera->orthographicSize;
    const Vector2 corner = camera->Object().Position() - Vector2{size * aspect, size};
    const Vector2 extent{2.0f * size * aspect, 2.0f * size};
    const auto onScreen = [&](const Box& world) {
        return Box{{(world.min.x - corner.x) / extent.x, (world.min.y - corner.y) / extent.y},
                   {(world.max.x - corner.x) / extent.x, (world.max.y - corner.y) / extent.y}};
    };
    std::vector<std::pair<std::string, Box>> seen = Hazards(runtime.GetScene());
    const size_t hazards = seen.size();
    // A fighter where it stands: around its hips, from its feet to over its head.
    for (const Game::StickMan* fighter : runtime.GetScene().FindAll<Game::StickMan>()) {
        if (!fighter->Dead) {
            const Vector2 at = fighter->Object().Position();
            seen.push_back({fighter->Object().Name(), {at - Vector2{0.5f, 1.3f}, at + Vector2{0.5f, 1.6f}}});
        }
    }
    const std::vector<std::pair<std::string, Box>> hud = HudPieces(runtime.GetScene(), screen);
    float worst = 0.0f;
    float worstFighter = 0.0f;
    std::string what;
    for (size_t i = 0; i < seen.size(); ++i) {
        const auto& [name, world] = seen[i];
        const Box box = onScreen(world);
        for (const auto& [piece, rect] : hud) {
            const float share = Intersection(box, rect).Area() / std::max(box.Area(), 1e-6f);
            if (i >= hazards) {
                worstFighter = std::max(worstFighter, share);
            }
            if (share > worst) {
                worst = share;
                what =
                    "\"" + name + "\" " + std::to_string(static_cast<int>(share * 100)) + "% under " + piece;
            }
        }
    }
    // A sliver at an edge reads as touching, not as hidden.
    constexpr float Sliver = 0.1f;
    const bool covered = worst > Sliver;
    (level->Active ? clearance.fightLooks : clearance.countdownLooks) += 1;
    (level->Active ? clearance.fightCovered : clearance.countdownCovered) += covered ? 1 : 0;
    if (!level->Active) {
        clearance.spawnsCovered += worstFighter > Sliver ? 1 : 0;
    }
    if (covered && clearance.first.empty()) {
        std::ostringstream text;
        text << what << " at " << runtime.GetTime().gameTime << " s";
        clearance.first = text.str();
    }
}

// What one scene at one screen size showed from the countdown to the end of a bot fight.
Clearance Watch(const ClearanceCase& given) {
    Clearance clearance;
    const bool online = given.scene.rfind("Multiplayer", 0) == 0;
    RunOptions options{given.scene, 3, 30.0f, online};
    options.onLoad = [&given](Engine::Runtime& runtime) {
        Game::GameData& record = *Game::GameData::Instance();
        record.TwoPlayersMode =
            given.scene == "PlayerVsPlayer" || given.scene == "EndlessModeLevelTwoPlayers";
        record.EndlessMode = given.scene.rfind("Endless", 0) == 0;
        LayOut(runtime, given.screen);
    };
    // Six looks a second.
    constexpr uint64_t LookEvery = 10;
    options.onFrame = [&given, &clearance](Engine::Runtime& runtime) {
        const Game::Camera2DFollow* follow = Game::Camera2DFollow::Find();
        if (follow && follow->ZoomIn) {
            clearance.closeUp = runtime.GetTime().realTime;
        }
        if (runtime.GetTime().frameCount % LookEvery == 0) {
            Look(runtime, given.screen, clearance);
        }
    };
    const ContentTests::RunResult run = SceneRun::Play(options);
    EXPECT_EQ(run.problem, "") << testing::PrintToString(given);
    return clearance;
}

std::vector<ClearanceCase> Cases() {
    std::vector<std::string> scenes;
    for (int level = 1; level <= ContentTests::CampaignLevels; ++level) {
        scenes.push_back("Level" + std::to_string(level));
    }
    for (int arena = 1; arena <= 9; ++arena) {
        scenes.push_back("Multiplayer" + std::to_string(arena));
    }
    for (const char* mode : {"PlayerVsPlayer", "EndlessModeLevelSolo", "EndlessModeLevelTwoPlayers"}) {
        scenes.push_back(mode);
    }
    std::vector<ClearanceCase> cases;
    for (const std::string& scene : scenes) {
        // A desktop window, a wide phone on its side, and the same phone upright.
        for (const Vector2 screen : {Vector2{1280, 720}, Vector2{2340, 1080}, Vector2{1080, 2340}}) {
            cases.push_back({scene, screen});
        }
    }
    return cases;
}

// Every campaign level, arena and mode scene at three screen sizes, looked at six times a second through a
// bot fight: a spike strip, saw, barrel or fighter with more than a sliver of itself under a booster, the
// pause button or a joystick. The countdown, where the fighters stand at their spawns and nothing is steered
// yet, nearly never shows one, and no scene shows a hazard for most of it; in the fight, where fighters and
// barrels are flung about and the view eases after them, few looks do. (Before the camera kept the HUD's
// pieces clear, 44% of the countdown looks and 19% of the fight's showed one.)
TEST(HudClearanceTest, NoHazardOrFighterIsHiddenUnderTheHud) {
    int countdownLooks = 0;
    int hazardsCovered = 0;
    int spawnsCovered = 0;
    int fightLooks = 0;
    int fightCovered = 0;
    std::string worst;
    for (const ClearanceCase& given : Cases()) {
        const Clearance seen = Watch(given);
        EXPECT_GE(seen.countdownLooks, 12) << testing::PrintToString(given);
        EXPECT_LE((seen.countdownCovered - seen.spawnsCovered) * 2, seen.countdownLooks)
            << testing::PrintToString(given) << ": " << seen.countdownCovered << " of " << seen.countdownLooks
            << " countdown looks, first " << seen.first;
        countdownLooks += seen.countdownLooks;
        hazardsCovered += seen.countdownCovered - seen.spawnsCovered;
        spawnsCovered += seen.spawnsCovered;
        fightLooks += seen.fightLooks;
        fightCovered += seen.fightCovered;
        if (seen.fightCovered * 4 > seen.fightLooks && worst.empty()) {
            worst = testing::PrintToString(given) + ": " + seen.first;
        }
    }
    std::printf(
        "HUD clearance: countdown %d looks, %d with a hazard and %d with a fighter hidden; fight %d of %d "
        "looks with something hidden\n",
        countdownLooks, hazardsCovered, spawnsCovered, fightCovered, fightLooks);
    EXPECT_LE(hazardsCovered * 100, countdownLooks);
    EXPECT_LE(spawnsCovered * 40, countdownLooks);
    EXPECT_LE(fightCovered * 20, fightLooks) << "for example " << worst;
}

} // namespace
