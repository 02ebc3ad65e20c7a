#include "engine/Runtime.h"

#include "engine/EngineComponents.h"
#include "engine/core/Assert.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/ObjectCloner.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollWatchdog.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(const RuntimeOptions& options)
    : physics_(std::make_unique<PhysicsWorld>(time_)),
      watchdog_(std::make_unique<RagdollWatchdog>(*physics_)), scene_(std::make_unique<Scene>()),
      scenes_(*scene_, templates_),
      prefs_(std::make_unique<PreferenceStore>(options.prefsFolder,
                                               options.readOnlyPrefs ? PreferenceStore::Access::ReadOnly
                                                                     : PreferenceStore::Access::ReadWrite)),
      previous_(current) {
    current = this;
    // Every scene starts in a world of its own: Box2D's order of contacts follows what its tree and pools
    // hold, and a fight must not depend on the scenes before it.
    scenes_.onCleared = [this] {
        if (physics_->StartAfresh()) {
            watchdog_->Forget();
        }
    };
    RegisterEngineComponents(ComponentRegistry::Global());
    Random::Seed(options.seed);
    settings_.Load(AssetPaths::Settings());
}

Runtime::~Runtime() {
    // Objects go before the world their bodies live in.
    scene_.reset();
    templates_.Clear();
    // Restored last, so Current still answers with this runtime while the scene and templates are
    // torn down.
    current = previous_;
}

Runtime& Runtime::Current() {
    if (!current) {
        throw std::logic_error("No runtime is running");
    }
    return *current;
}

bool Runtime::HasCurrent() {
    return current != nullptr;
}

// A negative scale is held to 0, which stops game time and adds nothing to the physics
// accumulator, while real time runs on.
void Runtime::SetTimeScale(float scale) {
    time_.timeScale = std::max(0.0f, scale);
}

int Runtime::Cover(std::function<void()> onBack) {
    covers_.push_back({++lastCover_, std::move(onBack)});
    return lastCover_;
}

void Runtime::Uncover(int cover) {
    std::erase_if(covers_, [cover](const ScreenCover& each) { return each.number == cover; });
}

void Runtime::KeepUncovered(float realSeconds) {
    uncoveredUntil_ = std::max(uncoveredUntil_, time_.realTime + static_cast<double>(realSeconds));
}

// Taken before anything of the scene looks at the key: the panel under an ad must not see it.
void Runtime::PassBackToCover() {
    Input& input = Input::Global();
    if (covers_.empty() || !input.BackPressed()) {
        return;
    }
    input.TakeBack();
    if (const std::function<void()> onBack = covers_.back().onBack) {
        onBack();
    }
}

void Runtime::Frame(float realDeltaTime) {
    RB_ASSERT(time_.phase == FramePhase::Idle, "a frame was started inside a frame");
    if (onFrameStart) {
        onFrameStart();
    }
    if (onFrameTime) {
        onFrameTime(realDeltaTime);
    }
    web_.Deliver();
    // Lines from the save writer reach the log here, on the game's thread.
    prefs_->Poll();
    PassBackToCover();
    time_.covered = Covered();
    time_.unscaledDeltaTime = realDeltaTime;
    time_.deltaTime = time_.covered ? 0.0f : realDeltaTime * time_.timeScale;
    time_.gameTime += time_.deltaTime;
    time_.realTime += realDeltaTime;
    ++time_.frameCount;
    scene_->Sequences().SetClock(time_.gameTime, time_.frameCount);

    time_.phase = FramePhase::Frame;
    scene_->RunFirstFrames();
    RunPhysicsSteps();
    time_.phase = FramePhase::Frame;
    physics_->HoldFramePoses();
    scene_->RunFirstFrames();
    scene_->RunFrame(time_.deltaTime);
    scene_->RunSequences(false, time_.gameTime, time_.frameCount);
    time_.phase = FramePhase::Late;
    scene_->RunLateFrame(time_.deltaTime);
    Render();
    scene_->RunSequences(true, time_.gameTime, time_.frameCount);
    time_.phase = FramePhase::Idle;
    scene_->FlushRemovals(time_.gameTime);
    if (onFrameEnd) {
        onFrameEnd();
    }
    scenes_.ApplyPendingLoad();
}

Runtime::ClockState Runtime::Clock() const {
    return {time_.gameTime,     time_.realTime, time_.frameCount,
            time_.physicsSteps, accumulator_,   time_.timeScale};
}

void Runtime::RestoreClock(const ClockState& clock) {
    time_.gameTime = clock.gameTime;
    time_.realTime = clock.realTime;
    time_.frameCount = clock.frameCount;
    time_.physicsSteps = clock.physicsSteps;
    accumulator_ = clock.accumulator;
    time_.timeScale = clock.timeScale;
    scene_->Sequences().SetClock(time_.gameTime, time_.frameCount);
}

void Runtime::Render() {
    time_.phase = FramePhase::Render;
    if (!onRender) {
        return;
    }
    const float stepAlpha = time_.physicsAlpha;
    if (drawLead_ > 0.0) {
        const double lead =
            drawLead_ * static_cast<double>(time_.timeScale) / static_cast<double>(time_.fixedStep);
        time_.physicsAlpha = static_cast<float>(std::min(1.0, static_cast<double>(stepAlpha) + lead));
        // The poses held for the frame are at the steps' own share; drawn ahead, each is worked out again.
        physics_->ReleaseFramePoses();
    }
    onRender();
    time_.physicsAlpha = stepAlpha;
}

void Runtime::Redraw() {
    RB_ASSERT(time_.phase == FramePhase::Idle, "a redraw was asked for inside a frame");
    Render();
    time_.phase = FramePhase::Idle;
}

// Slow motion means fewer steps of the same length, never shorter ones.
void Runtime::RunPhysicsSteps() {
    const double step = time_.fixedStep;
    accumulator_ += time_.deltaTime;
    int steps = 0;
    while (accumulator_ + 1e-6 >= step && steps < time_.maxStepsPerFrame) {
        time_.phase = FramePhase::Physics;
        physics_->ReleaseFramePoses();
        scene_->RunPhysicsStep(time_.fixedStep);
        watchdog_->CheckBeforeStep();
        physics_->Step(time_.fixedStep);
        watchdog_->Check();
        physics_->DispatchContacts();
        scene_->RunFirstFrames();
        accumulator_ -= step;
        ++steps;
        ++time_.physicsSteps;
    }
    // A frame that fell far behind drops the steps it cannot catch up instead of spiralling.
    if (accumulator_ >= step) {
        accumulator_ = std::fmod(accumulator_, step);
    }
    accumulator_ = std::max(0.0, accumulator_);
    time_.physicsAlpha = static_cast<float>(accumulator_ / step);
}

SceneObject* Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
    std::vector<std::unique_ptr<SceneObject>> copy = ObjectCloner::Clone(original);
    // The root is the first element of the copy. The pointer stays good after the move below,
    // since only ownership changes hands, and the parent is set before the scene adopts the
    // objects.
    SceneObject* root = copy.front().get();
    if (parent) {
        root->SetParent(parent, true);
    }
    scene_->Adopt(std::move(copy));
    return root;
}

} // namespace Engine
