/*
 * Gives the level tests a fight scene built from JSON and a fixture that loads it. Small helpers
 * each make one kind of object, LevelScene() puts them together with the optional ones that were
 * asked for, and Start() writes the mode, loads the result and runs a frame. Objects refer to each
 * other by name or path, such as "@Canvas/Pause", so a rename has to be made in the helpers'
 * callers, the references and the tests' lookups together.
 */
#pragma once

#include "app/Layers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "tests/support/RuntimeFixture.h"

#include <string>
#include <vector>

namespace LevelTests {

// A small fight scene: player 1 ("Hero0"), player 2 ("Hero1", hidden unless two people play), an enemy
// ("Hero2"), both joysticks, the pause and result panels and, when asked, the countdown and the timer.
struct LevelSceneOptions {
    // Adds the Counter to the canvas. Left off, the fight waits until a test starts it itself.
    bool countdown = false;
    // Has an effect only together with countdown.
    int countFrom = 3;
    // Adds the Timer, nested under a label, so its path is Canvas/TimerLabel/Timer.
    bool timer = false;
    // A health bar that follows player 1.
    bool healthBar = false;
    // A wide floor a little below the fighters, which they land on.
    bool floor = false;
};

// The steering component sits on the torso and not on the root, which is why tests look for
// controllers under "Hero0/Torso". StickMan is on the root.
inline nlohmann::json Fighter(const std::string& name, float x, const nlohmann::json& steering) {
    const nlohmann::json torso = {
        {"name", "Torso"},
        {"components", {{{"type", "RigidBody"}}, {{"type", "CircleCollider"}, {"radius", 0.3}}, steering}}};
    // The head's centre is about 0.82 from the torso's, while the radii add up to 0.5, so the two
    // circles start clear of each other.
    const nlohmann::json head = {
        {"name", "Head"},
        {"position", {0.2, 0.8}},
        {"components", {{{"type", "RigidBody"}}, {{"type", "CircleCollider"}, {"radius", 0.2}}}}};
    return {{"name", name},
            {"position", {x, 0}},
            {"components", {{{"type", "StickMan"}, {"colorOnDark", "#FF8000"}}}},
            {"children", {torso, head}}};
}

inline nlohmann::json Rect() {
    return {{"type", "RectTransform"}};
}

// The behaviour is put on the outer object and the UIText on a child named "Text", so the two are
// found at different paths.
inline nlohmann::json HudText(const std::string& name, const nlohmann::json& behaviour) {
    const nlohmann::json text = {{"name", "Text"}, {"components", {Rect(), {{"type", "UIText"}}}}};
    return {{"name", name}, {"components", {Rect(), behaviour}}, {"children", {text}}};
}

// The secondPlayer flag ties a joystick to its player; with one person playing, the one marked
// true is hidden along with Hero1.
inline nlohmann::json Joystick(const std::string& name, bool secondPlayer) {
    return {{"name", name},
            {"components",
             {Rect(),
              {{"type", "OnScreenJoystick"}},
              {{"type", "PlayerJoystick"}, {"secondPlayer", secondPlayer}}}}};
}

inline nlohmann::json Panel(const std::string& name) {
    return {{"name", name}, {"components", {Rect(), {{"type", "UIPanel"}, {"effect", false}}}}};
}

// Follows Hero0 by reference, so it needs that fighter in the same scene.
inline nlohmann::json HealthBar() {
    const nlohmann::json fill = {{"name", "Fill"}, {"components", {Rect(), {{"type", "UIImage"}}}}};
    return {{"name", "Bar"},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {120, 16}}},
              {{"type", "HPIndicator"}},
              {{"type", "HPBarFollow"}, {"fighter", "@Hero0"}}}},
            {"children", {fill}}};
}

// The canvas always has both panels and both joysticks; the rest is appended by option, which
// leaves the paths of the fixed objects unchanged.
inline nlohmann::json LevelScene(const LevelSceneOptions& options = {}) {
    nlohmann::json canvasChildren = {Panel("Pause"), Panel("Result"), Joystick("Joystick1", false),
                                     Joystick("Joystick2", true)};
    if (options.countdown) {
        canvasChildren.push_back(HudText("Counter", {{"type", "Counter"}, {"countFrom", options.countFrom}}));
    }
    if (options.timer) {
        canvasChildren.push_back({{"name", "TimerLabel"},
                                  {"components", {Rect(), {{"type", "UIText"}, {"text", "Time"}}}},
                                  {"children", {HudText("Timer", {{"type", "Timer"}})}}});
    }
    if (options.healthBar) {
        canvasChildren.push_back(HealthBar());
    }
    const nlohmann::json level = {{"name", "Level"},
                                  {"components",
                                   {{{"type", "LevelManager"},
                                     {"pausePanel", "@Canvas/Pause"},
                                     {"resultPanel", "@Canvas/Result"},
                                     {"endTextTemplate", "template:LevelEndText"}}}}};
    // The fighters stand 3 units apart, with the enemy in the middle. Hero1 is part of the scene
    // in each mode, and the level hides it when one person plays.
    nlohmann::json objects = {
        level,
        {{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}},
        {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}, Rect()}}, {"children", canvasChildren}},
        Fighter("Hero0", -3, {{"type", "PlayerController"}}),
        Fighter("Hero1", 3, {{"type", "PlayerController"}, {"secondPlayer", true}}),
        Fighter("Hero2", 0, {{"type", "EnemyAI"}})};
    // The floor reaches from -20 to 20 and its top is at -1.5, below all three fighters.
    if (options.floor) {
        objects.push_back(
            {{"name", "Floor"},
             {"tag", "Wall"},
             {"position", {0, -2}},
             {"components",
              {{{"type", "RigidBody"}, {"bodyType", 2}}, {{"type", "BoxCollider"}, {"size", {40, 1}}}}}});
    }
    return {{"objects", objects}};
}

class LevelFixture : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    // Sets the mode in the game record, then loads the scene and runs its first frame.
    void Start(bool twoPlayers, bool endless, const LevelSceneOptions& options = {}) {
        // The mode has to be in the record before loading, because the first frame already decides
        // whether the second player is hidden. Both flags are written each time, so nothing
        // carries over from an earlier Start().
        Game::GameData* record = Game::GameData::Instance();
        record->TwoPlayersMode = twoPlayers;
        record->EndlessMode = endless;
        Load(LevelScene(options));
        RunFrames(1);
    }

    Game::LevelManager& Level() { return *Game::LevelManager::Instance(); }
    // By a path from a top-level object, hidden ones included.
    Engine::SceneObject& Find(const std::string& path) {
        // Splits at the first slash: "Hero0/Torso" gives the top-level name "Hero0" and hands
        // "Torso" to FindChild. Without a slash the whole path is the name. An unknown top-level
        // name throws, but the rest of the path must exist, as the child is dereferenced
        // unchecked.
        const size_t slash = path.find('/');
        for (Engine::SceneObject* top : GetScene().Roots()) {
            if (top->Name() == path.substr(0, slash)) {
                return slash == std::string::npos ? *top : *top->FindChild(path.substr(slash + 1));
            }
        }
        throw std::runtime_error("no object " + path);
    }
    Game::StickMan& Fighter(const std::string& name) { return *Find(name).GetComponent<Game::StickMan>(); }
    // Runs no frame, so a caller sees only what the death does at once and has to run frames for
    // the rest.
    void Kill(const std::string& name) { Fighter(name).SetCurhp(0.0f); }
};

} // namespace LevelTests
