#pragma once

#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/RuntimeFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PhysicsTests {

// The physics part of the real runtime's frame, one fixed step at a time, so a test sees exactly
// which step a body moved or a contact arrived in.
class PhysicsFixture {
public:
    static constexpr float StepTime = 0.02f;

    PhysicsFixture() {
        Engine::RegisterPhysicsComponents(Engine::ComponentRegistry::Global());
        time.fixedStep = StepTime;
        physics.SetGravity({0.0f, -10.0f});
    }

    // Built outside the scene so that fields are set before the object comes to life, as scene files do.
    Engine::SceneObject* Build(const std::string& name, Engine::Vector2 position = {},
                               Engine::SceneObject* parent = nullptr) {
        auto object = std::make_unique<Engine::SceneObject>(name);
        if (parent) {
            object->SetParent(parent, false);
        }
        object->SetLocalPosition(position);
        pending_.push_back(std::move(object));
        return pending_.back().get();
    }

    // Brings everything built so far to life, parents before children.
    void Spawn() { scene.Adopt(std::exchange(pending_, {})); }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            time.phase = Engine::FramePhase::Physics;
            scene.RunPhysicsStep(StepTime);
            physics.Step(StepTime);
            physics.DispatchContacts();
            scene.RunFirstFrames();
            ++time.physicsSteps;
        }
        ShowFrame(1.0f);
    }

    // The frame after the steps, with game time this far between the last step and the next.
    void ShowFrame(float alpha) {
        time.physicsAlpha = alpha;
        time.phase = Engine::FramePhase::Frame;
    }

    // Removals take effect.
    void EndFrame() { scene.FlushRemovals(time.gameTime); }

private:
    TestSupport::TempFolder prefs_;
    Engine::Runtime runtime_{Engine::RuntimeOptions{prefs_.Path(), 1}};

public:
    Engine::Time& time = runtime_.GetTime();
    Engine::PhysicsWorld& physics = runtime_.Physics();
    Engine::Scene& scene = runtime_.GetScene();

private:
    std::vector<std::unique_ptr<Engine::SceneObject>> pending_;
};

} // namespace PhysicsTests
