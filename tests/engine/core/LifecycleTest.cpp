#include "tests/support/RuntimeFixture.h"

#include "engine/core/ComponentRegistry.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using TestSupport::RuntimeFixture;

std::vector<std::string> events;

// Writes every lifecycle call it gets into the shared event list, as "name:moment".
class Recorder : public Engine::Component {
public:
    std::string label = "?";
    void OnCreate() override { events.push_back(label + ":create"); }
    void OnEnable() override { events.push_back(label + ":enable"); }
    void OnDisable() override { events.push_back(label + ":disable"); }
    void OnFirstFrame() override { events.push_back(label + ":first"); }
    void OnPhysicsStep(float) override { events.push_back(label + ":physics"); }
    void OnFrame(float) override { events.push_back(label + ":frame"); }
    void OnLateFrame(float) override { events.push_back(label + ":late"); }
    void OnRemove() override { events.push_back(label + ":remove"); }
};

// On its first frame it makes another component and checks that its first frame waits.
class Spawner : public Engine::Component {
public:
    void OnFirstFrame() override {
        Engine::SceneObject* made = GetScene().CreateObject("Made");
        made->AddComponent<Recorder>()->label = "C";
        events.push_back("after AddComponent");
    }
};

class LifecycleTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        events.clear();
        Engine::ComponentRegistry::Global().Describe<Recorder>("Recorder").Field("label", &Recorder::label);
        Engine::ComponentRegistry::Global().Describe<Spawner>("Spawner");
    }
};

TEST_F(LifecycleTest, ObjectsOfALoadAreCreatedThenEnabledThenRunInOrder) {
    Load({{"objects",
           {{{"name", "First"}, {"components", {{{"type", "Recorder"}, {"label", "A"}}}}},
            {{"name", "Second"}, {"components", {{{"type", "Recorder"}, {"label", "B"}}}}}}}});
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("A:create", "B:create", "A:enable", "B:enable", "A:first", "B:first",
                                    "A:physics", "B:physics", "A:frame", "B:frame", "A:late", "B:late"));
}

TEST_F(LifecycleTest, FirstFrameNeverRunsInsideTheCallThatMadeTheComponent) {
    Load({{"objects", {{{"name", "Maker"}, {"components", {{{"type", "Spawner"}}}}}}}});
    RunFrames(1);
    // Creation runs inside AddComponent, before the caller could set the label; the first frame waits.
    EXPECT_THAT(events, ElementsAre("?:create", "?:enable", "after AddComponent", "C:first", "C:physics",
                                    "C:frame", "C:late"));
}

TEST_F(LifecycleTest, SwitchingOffAndOnCallsDisableAndEnableOnly) {
    Load({{"objects", {{{"name", "A"}, {"components", {{{"type", "Recorder"}, {"label", "A"}}}}}}}});
    RunFrames(1);
    events.clear();
    Engine::SceneObject* object = GetScene().FindObject("A");
    object->SetActive(false);
    RunFrames(1);
    object->SetActive(true);
    object->GetComponent<Recorder>()->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("A:disable", "A:enable", "A:disable"));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedOnFirstActivation) {
    Load({{"objects",
           {{{"name", "Hidden"},
             {"active", false},
             {"components", {{{"type", "Recorder"}, {"label", "H"}}}}}}}});
    RunFrames(2);
    EXPECT_TRUE(events.empty());
    Engine::SceneObject* hidden = nullptr;
    for (Engine::SceneObject* root : GetScene().Roots()) {
        hidden = root->Name() == "Hidden" ? root : hidden;
    }
    ASSERT_NE(hidden, nullptr);
    hidden->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("H:create", "H:enable", "H:first", "H:physics", "H:frame", "H:late"));
}

TEST_F(LifecycleTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    Load({{"objects", {{{"name", "Doomed"}, {"components", {{{"type", "Recorder"}, {"label", "D"}}}}}}}});
    RunFrames(1);
    Engine::Handle<Engine::SceneObject> doomed = GetScene().FindObject("Doomed");
    events.clear();
    GetScene().Remove(doomed.Get());
    EXPECT_TRUE(doomed);
    RunFrames(1);
    EXPECT_FALSE(doomed);
    EXPECT_THAT(events, ElementsAre("D:physics", "D:frame", "D:late", "D:disable", "D:remove"));
    EXPECT_EQ(GetScene().FindObject("Doomed"), nullptr);
}

TEST_F(LifecycleTest, RemovalAfterSecondsCountsScaledGameTime) {
    Engine::Handle<Engine::SceneObject> doomed = GetScene().CreateObject("Doomed");
    GetScene().Remove(doomed.Get(), 1.0f);
    runtime->SetTimeScale(0.5f);
    RunFrames(99); // 99 frames of 0.02 s at half speed: 0.99 s of game time
    EXPECT_TRUE(doomed);
    RunFrames(2);
    EXPECT_FALSE(doomed);
}

} // namespace
