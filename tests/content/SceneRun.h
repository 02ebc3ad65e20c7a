#pragma once

#include "app/Layers.h"
#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "game/combat/DamageDealer.h"
#include "game/control/Autopilot.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace ContentTests {

// The levels of the campaign, Level1 .. Level30, as the build list holds them after the other scenes.
constexpr int CampaignLevels = 30;

// What one long headless run of a scene left behind.
struct RunResult {
    uint64_t hash = 0;
    bool completed = false;
    // The first body found with a non-finite pose, and when; empty when every pose stayed finite.
    std::string brokenPose;
    // The first warning or error of the run; empty when there was none.
    std::string problem;
    nlohmann::json report;
    // Base damage of every dealer the scene held, by dealer type name.
    std::map<std::string, std::set<float>> hitPowers;
};

struct RunOptions {
    std::string scene;
    uint32_t seed = 1;
    float seconds = 120.0f;
    // The record's mode flag for a simulated online match, as its menu would set it.
    bool multiplayerMode = false;
    // Stop this many seconds after the level has ended instead of at `seconds`; nothing but the winner is
    // left to move by then. Negative: play on to `seconds`.
    float afterEnd = -1.0f;
    // Called once the scene has loaded, before its first frame, and then with every look at the poses.
    std::function<void(Engine::Runtime&)> onLoad = {};
    std::function<void(Engine::Runtime&)> onCheck = {};
    // Called after every frame.
    std::function<void(Engine::Runtime&)> onFrame = {};
};

// Plays a scene from the build list in a fresh runtime, as `--headless --autopilot p1` does: 60 frames a
// second, the bot on player 1, poses checked every half second. A level that ended counts as completed
// even if something later clears the flag.
class SceneRun {
public:
    static constexpr float FramesPerSecond = 60.0f;
    static constexpr int CheckEvery = 30;

    static RunResult Play(const RunOptions& options) {
        Engine::Log::Clear();
        Engine::Log::SetEcho(false);
        Engine::InputAxes::Reset();
        App::WireLayers(Engine::ComponentRegistry::Global());
        TestSupport::TempFolder prefs;
        RunResult result;
        {
            Engine::Runtime runtime({prefs.Path(), options.seed});
            if (runtime.Scenes().ReadBuildList()) {
                // In the order of the command line (`--set` before `--autopilot`), so a run here replays
                // the same seed of the real binary.
                if (options.multiplayerMode) {
                    Game::GameData::Instance()->MultiplayerMode = true;
                }
                Game::Autopilot::Enable(runtime.GetScene(), false);
                if (runtime.Scenes().LoadNow(options.scene)) {
                    if (options.onLoad) {
                        options.onLoad(runtime);
                    }
                    Run(runtime, options, result);
                }
            }
            result.hash = runtime.Physics().PoseHash();
            result.report = runtime.GetReport().Sections();
        }
        result.problem = FirstProblem();
        Engine::InputAxes::Reset();
        Engine::Log::SetEcho(true);
        return result;
    }

private:
    static void Run(Engine::Runtime& runtime, const RunOptions& options, RunResult& result) {
        const auto FramesIn = [](float seconds) {
            return static_cast<int>(std::lround(seconds * FramesPerSecond));
        };
        int last = FramesIn(options.seconds);
        for (int frame = 1; frame <= last; ++frame) {
            runtime.Frame(1.0f / FramesPerSecond);
            if (options.onFrame) {
                options.onFrame(runtime);
            }
            if (frame % CheckEvery == 0 || frame == last) {
                Inspect(runtime, result);
                if (options.onCheck) {
                    options.onCheck(runtime);
                }
            }
            const Game::LevelManager* level = Game::LevelManager::Instance();
            if (!result.completed && level && level->Completed) {
                result.completed = true;
                if (options.afterEnd >= 0.0f) {
                    last = std::min(last, frame + FramesIn(options.afterEnd));
                }
            }
        }
    }

    static void Inspect(Engine::Runtime& runtime, RunResult& result) {
        for (const Game::DamageDealer* dealer : runtime.GetScene().FindAll<Game::DamageDealer>()) {
            result.hitPowers[Game::DamageDealer::NameOf(dealer->damager_type)].insert(dealer->hitPower);
        }
        if (!result.brokenPose.empty()) {
            return;
        }
        for (const Engine::RigidBody* body : runtime.GetScene().FindAll<Engine::RigidBody>()) {
            const Engine::Vector2 position = body->Position();
            const float rotation = body->Object().Rotation();
            if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(rotation)) {
                result.brokenPose = "\"" + body->Object().Name() + "\" at " +
                                    std::to_string(runtime.GetTime().gameTime) + " s";
                return;
            }
        }
    }

    static std::string FirstProblem() {
        for (const Engine::LogLine& line : Engine::Log::Lines()) {
            if (line.level != Engine::LogLevel::Info) {
                return Engine::Log::Format(line);
            }
        }
        return {};
    }
};

// Why a reported hit breaks the damage rules (text from body word and hit word, damage from the base damage
// of a dealer of that type times the factor of the part), or empty when it keeps them.
inline std::string BrokenDamageRule(const nlohmann::json& hit,
                                    const std::map<std::string, std::set<float>>& hitPowers) {
    static const std::map<std::string, std::pair<std::string, float>> parts = {
        {"head", {"Head", 1.0f}}, {"torso", {"Body", 0.5f}}, {"hand", {"Arm", 0.5f}}, {"leg", {"Leg", 0.5f}}};
    static const std::map<std::string, std::string> hitWords = {
        {"head", "Butt"},   {"torso", "Butt"},           {"hand", "Punch"},    {"leg", "Kick"},
        {"stick", "Stick"}, {"nunchaku", "Nunchaku"},    {"spikes", "Spikes"}, {"saw", "Saw"},
        {"axe", "Axe"},     {"lightsaber", "Lightsaber"}};
    const std::string dealer = hit.value("dealer", "");
    const std::string part = hit.value("part", "");
    if (!parts.contains(part) || !hitWords.contains(dealer) || !hitPowers.contains(dealer)) {
        return "unknown dealer or part";
    }
    const std::string text =
        part == "head" && dealer == "head" ? "Head Bounce" : parts.at(part).first + " " + hitWords.at(dealer);
    if (hit.value("text", "") != text) {
        return "the text should be \"" + text + "\"";
    }
    const float base = hit.value("damage", -1.0f) / parts.at(part).second;
    for (const float power : hitPowers.at(dealer)) {
        if (std::abs(power - base) < 0.001f) {
            return {};
        }
    }
    return "no " + dealer + " in the scene strikes with " + std::to_string(base);
}

} // namespace ContentTests
