#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Report.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TemplateStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebFetch.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class PhysicsWorld;
class PreferenceStore;
class RagdollWatchdog;

struct RuntimeOptions {
    std::filesystem::path prefsFolder;
    uint32_t seed = 1;
    // For runs that only read the saved state (an export): the preference store writes nothing.
    bool readOnlyPrefs = false;
};

// One running game: its clocks, its live objects, physics, scenes, templates, preference store
// and run report. The outer loop (a desktop window, a browser animation frame, a headless run or
// a test) calls Frame once per drawn frame; nothing in here blocks or loops on its own.
class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // The runtime being run; singletons of the game find the scene through it.
    static Runtime& Current();
    static bool HasCurrent();

    void Frame(float realDeltaTime);
    // Empties the step accumulator, so two runs that begin a match in step on different frames of their own
    // take their physics steps on the same frames from here on.
    void AlignSteps() { accumulator_ = 0.0; }
    // Real seconds the picture stands past the last frame: a loop that runs the game's frames itself (a match
    // in lockstep runs whole steps, and a display frame may fall between two of them) draws the bodies moved
    // on that far between their last two physics steps. Drawing only: the frame's own logic, the camera's
    // late step included, sees the poses of its steps, the same on every device.
    void SetDrawLead(double seconds) { drawLead_ = seconds; }
    // Draws the scene as it stands, with the lead, for a display frame in which no game frame ran.
    void Redraw();

    // Everything of the clocks that a fight's course depends on, so a replay can begin where its fight began.
    struct ClockState {
        double gameTime = 0.0;
        double realTime = 0.0;
        uint64_t frameCount = 0;
        uint64_t physicsSteps = 0;
        double accumulator = 0.0;
        float timeScale = 1.0f;
    };
    ClockState Clock() const;
    void RestoreClock(const ClockState& clock);

    Time& GetTime() { return time_; }
    float TimeScale() const { return time_.timeScale; }
    void SetTimeScale(float scale);
    Scene& GetScene() { return *scene_; }
    PhysicsWorld& Physics() { return *physics_; }
    RagdollWatchdog& Watchdog() { return *watchdog_; }
    SceneManager& Scenes() { return scenes_; }
    TemplateStore& Templates() { return templates_; }
    PreferenceStore& Prefs() { return *prefs_; }
    Settings& GetSettings() { return settings_; }
    Report& GetReport() { return report_; }
    // Web fetches of this run; their results arrive at the start of a frame, before anything of the game
    // runs.
    WebFetch& Web() { return web_; }

    // Something covers the whole game, such as a full-screen ad. While any cover is up, game time stands
    // still whatever the time scale (which is kept as it was, for when the last cover goes), and a press of
    // the back key goes to the newest cover's onBack instead of the scene. Returns the number Uncover takes.
    int Cover(std::function<void()> onBack = {});
    void Uncover(int cover);
    bool Covered() const { return !covers_.empty(); }
    // What the player must read first (how a fight ended) asks that nothing cover the screen for this many
    // more real seconds; the latest ask that reaches furthest holds.
    void KeepUncovered(float realSeconds);
    double UncoveredUntil() const { return uncoveredUntil_; }

    // The player asked to leave the game (the exit question); the outer loop ends after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Copies a template or a live object into the scene at once and brings it to life.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // Called between the late step and the end-of-frame sequences; the presentation layer draws here.
    std::function<void()> onRender;
    // Called first in every frame, before anything of the game runs; input is gathered here.
    std::function<void()> onFrameStart;
    // Called after onFrameStart, before the frame's time is counted: sees (and may change) the real time the
    // frame is given and the time scale it runs at, so a recording keeps them and a replay puts them back.
    std::function<void(float& realDeltaTime)> onFrameTime;
    // Called last in every frame, after removals and before a requested scene load.
    std::function<void()> onFrameEnd;

private:
    bool quitRequested_ = false;
    void RunPhysicsSteps();
    void Render();
    void PassBackToCover();

    struct ScreenCover {
        int number = 0;
        std::function<void()> onBack;
    };
    std::vector<ScreenCover> covers_;
    int lastCover_ = 0;
    double uncoveredUntil_ = 0.0;

    Time time_;
    double accumulator_ = 0.0;
    double drawLead_ = 0.0;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RagdollWatchdog> watchdog_;
    TemplateStore templates_;
    std::unique_ptr<Scene> scene_;
    SceneManager scenes_;
    std::unique_ptr<PreferenceStore> prefs_;
    Settings settings_;
    Report report_;
    WebFetch web_;
    Runtime* previous_ = nullptr;
};

} // namespace Engine
