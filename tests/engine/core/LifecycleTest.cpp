/*
 * Pins down the order in which a scene calls its components' lifecycle methods, from creation
 * through the frame stages to removal. Recorder components append "label:moment" to one list
 * shared by the whole file; a test changes the scene, runs frames and compares the list with the
 * expected sequence. SetUp empties the list, and tests empty it again after their preparations so
 * that only the events under test remain.
 */
#include "tests/support/RuntimeFixture.h"

#include "engine/core/ComponentRegistry.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using TestSupport::RuntimeFixture;

std::vector<std::string> events;

// Writes every lifecycle call it gets into the shared event list, as "name:moment".
class Recorder : public Engine::Component {
public:
    // The default shows up in whatever is logged before a label is set. A label read from a loaded
    // scene is already in place at creation, hence "A:create" rather than "?:create".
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
        // Marks the moment the creating call has returned, so "C:first" listed after it proves the
        // new component's first frame was put off.
        events.push_back("after AddComponent");
    }
};

// Runs whatever a test gives it in its own frame step.
class Meddler : public Engine::Component {
public:
    // Empty until a test sets it, so a warm-up frame passes without logging "meddle".
    std::function<void()> onFrame;
    void OnFrame(float) override {
        if (onFrame) {
            events.push_back("meddle");
            onFrame();
        }
    }
};

// Takes its frame step from the class it comes from.
class Heir : public Recorder {};

class LifecycleTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        events.clear();
        // Loaded scenes name component types by string, so the types used in them are described
        // here. Meddler and Heir are added from code only.
        Engine::ComponentRegistry::Global().Describe<Recorder>("Recorder").Field("label", &Recorder::label);
        Engine::ComponentRegistry::Global().Describe<Spawner>("Spawner");
    }
};

TEST_F(LifecycleTest, ObjectsOfALoadAreCreatedThenEnabledThenRunInOrder) {
    Load({{"objects",
           {{{"name", "First"}, {"components", {{{"type", "Recorder"}, {"label", "A"}}}}},
            {{"name", "Second"}, {"components", {{{"type", "Recorder"}, {"label", "B"}}}}}}}});
    RunFrames(1);
    // Each stage goes through both objects before the next one starts. B:create comes ahead of
    // A:enable, so an object being enabled can count on the others of its load having been
    // created.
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
    // The object is on again, but its component goes off before a frame runs, so the last frame
    // logs nothing.
    object->GetComponent<Recorder>()->SetEnabled(false);
    RunFrames(1);
    // Creation and the first frame do not repeat when the object comes back on.
    EXPECT_THAT(events, ElementsAre("A:disable", "A:enable", "A:disable"));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedOnFirstActivation) {
    Load({{"objects",
           {{{"name", "Hidden"},
             {"active", false},
             {"components", {{{"type", "Recorder"}, {"label", "H"}}}}}}}});
    RunFrames(2);
    // An object loaded inactive is not even created, however many frames pass.
    EXPECT_TRUE(events.empty());
    Engine::SceneObject* hidden = nullptr;
    // The scene's roots include inactive objects, so the hidden one can be picked out by name
    // here.
    for (Engine::SceneObject* root : GetScene().Roots()) {
        hidden = root->Name() == "Hidden" ? root : hidden;
    }
    ASSERT_NE(hidden, nullptr);
    hidden->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(events, ElementsAre("H:create", "H:enable", "H:first", "H:physics", "H:frame", "H:late"));
}

// What a frame step switches on or off is called in that same stage when its turn is still to come, and not
// when it has passed: as if every component were asked at its turn whether it runs.
TEST_F(LifecycleTest, AStageCallsWhatIsSwitchedOnAtItsTurn) {
    // `offBefore` names the objects switched off ahead of the measured frame, `meddle` runs inside
    // the middle object's frame step, and `frames` is what that frame should log.
    struct Case {
        const char* name;
        std::vector<std::string> offBefore;
        std::function<void(Engine::SceneObject& early, Engine::SceneObject& late)> meddle;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"nothing switched", {}, [](auto&, auto&) {}, {"E:frame", "meddle", "L:frame"}},
        {"a later one switched off",
         {},
         [](auto&, auto& late) { late.SetActive(false); },
         {"E:frame", "meddle"}},
        {"a later one switched on",
         {"L"},
         [](auto&, auto& late) { late.SetActive(true); },
         {"E:frame", "meddle", "L:frame"}},
        {"an earlier one switched on waits",
         {"E"},
         [](auto& early, auto&) { early.SetActive(true); },
         {"meddle", "L:frame"}},
        {"an earlier one switched off and on is not called twice",
         {},
         [](auto& early, auto&) {
             early.SetActive(false);
             // Its turn has already passed, so being enabled again must not earn it a second call.
             early.SetActive(true);
         },
         {"E:frame", "meddle", "L:frame"}},
        {"a later component switched off",
         {},
         [](Engine::SceneObject&, Engine::SceneObject& late) {
             late.GetComponent<Recorder>()->SetEnabled(false);
         },
         {"E:frame", "meddle"}},
        {"a later one moved under a switched-off parent",
         {},
         [](auto& early, auto& late) {
             early.SetActive(false);
             // The late object's own switch stays on; it misses its turn because its new parent is
             // off.
             late.SetParent(&early);
         },
         {"E:frame", "meddle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene. Only the base SetUp runs again, since these objects are
        // built from code and need no further type descriptions.
        runtime.reset();
        RuntimeFixture::SetUp();
        // Creation order is turn order: E runs before the Meddler and L after it, which makes them
        // the "earlier" and "later" ones of the cases.
        Engine::SceneObject* early = GetScene().CreateObject("E");
        early->AddComponent<Recorder>()->label = "E";
        Meddler* meddler = GetScene().CreateObject("Meddler")->AddComponent<Meddler>();
        Engine::SceneObject* late = GetScene().CreateObject("L");
        late->AddComponent<Recorder>()->label = "L";
        // Uses up creation, enabling and first frames, so the measured frame holds only the
        // effects of the switching.
        RunFrames(1);
        for (const std::string& name : c.offBefore) {
            GetScene().FindObject(name)->SetActive(false);
        }
        // Set after the warm-up frame so that it acts once. It captures locals by reference, which
        // holds because it is called only within this pass of the loop.
        meddler->onFrame = [&] { c.meddle(*early, *late); };
        events.clear();
        GetScene().RunFrame(0.02f);
        std::vector<std::string> frames;
        // Switching also logs enable, disable and late events. An early object switched on in
        // mid-frame may log those, yet only its frame step matters here.
        std::copy_if(events.begin(), events.end(), std::back_inserter(frames),
                     [](const std::string& event) { return event.ends_with(":frame") || event == "meddle"; });
        EXPECT_EQ(frames, c.frames);
    }
}

// A copy stocked before it ran a frame gets its first frame when it is first handed out, in the order it was
// created among the others waiting, and never again when it comes back; a kind that inherits its frame step
// from its base runs it.
TEST_F(LifecycleTest, AStockedCopyHasItsFirstFrameOnceWhenFirstHandedOut) {
    Engine::SceneObject* original = GetScene().CreateObject("Splash");
    Engine::SceneObject* copy = GetScene().CreateObject("Splash (copy)");
    // Heir overrides nothing, so "K:frame" appears only if an inherited frame step is noticed.
    copy->AddComponent<Heir>()->label = "K";
    // Stocked before any frame has run: the copy has been created and enabled, but its first frame
    // is still owed.
    GetScene().Stock(copy, *original);
    RunFrames(3);
    // Made after K and also waiting for its first frame, which lets the order of the two be
    // compared.
    GetScene().CreateObject("New")->AddComponent<Recorder>()->label = "N";
    events.clear();
    ASSERT_EQ(GetScene().Reuse(*original), copy);
    RunFrames(1);
    // K:first precedes N:first because K was made earlier, although it was switched on later.
    EXPECT_THAT(events, ElementsAre("K:enable", "K:first", "N:first", "K:physics", "N:physics", "K:frame",
                                    "N:frame", "K:late", "N:late"));

    // With no delay the copy is switched off during the next frame, ready for a second trip.
    GetScene().Retire(copy, *original, 0.0f);
    RunFrames(1);
    events.clear();
    ASSERT_EQ(GetScene().Reuse(*original), copy);
    RunFrames(1);
    // The second time out there is an enable but no "K:first".
    EXPECT_THAT(events,
                ElementsAre("K:enable", "K:physics", "N:physics", "K:frame", "N:frame", "K:late", "N:late"));
}

// Whether an object runs follows its own switch and every ancestor's, through switching and re-parenting.
TEST_F(LifecycleTest, AnObjectRunsOnlyWhileItAndAllItsAncestorsAreOn) {
    struct Case {
        const char* name;
        std::function<void(Engine::SceneObject& root, Engine::SceneObject& child, Engine::SceneObject& other)>
            change;
        bool runs;
    };
    // The tree is Root, Child, Leaf, and Leaf carries the recorder, so each change acts on it
    // through its ancestors. Other stands apart and is off from the start.
    const std::vector<Case> cases = {
        {"as made", [](auto&, auto&, auto&) {}, true},
        {"root off", [](auto& root, auto&, auto&) { root.SetActive(false); }, false},
        {"root off and on",
         [](auto& root, auto& child, auto&) {
             child.SetActive(false);
             root.SetActive(false);
             // The child's own switch is on again here, but the leaf still waits for the root.
             child.SetActive(true);
             root.SetActive(true);
         },
         true},
        {"moved under a switched-off object",
         [](auto&, auto& child, auto& other) { child.SetParent(&other); }, false},
        {"moved out from under a switched-off root",
         [](auto& root, auto& child, auto& other) {
             root.SetActive(false);
             child.SetParent(&other);
             // Other starts switched off, so without this the leaf would only trade one inactive
             // ancestor for another.
             other.SetActive(true);
         },
         true},
        {"made top-level while the root is off",
         [](auto& root, auto& child, auto&) {
             root.SetActive(false);
             // With no parent left, the root's switch no longer counts.
             child.SetParent(nullptr);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.reset();
        RuntimeFixture::SetUp();
        Engine::SceneObject* root = GetScene().CreateObject("Root");
        Engine::SceneObject* child = GetScene().CreateObject("Child", root);
        Engine::SceneObject* leaf = GetScene().CreateObject("Leaf", child);
        leaf->AddComponent<Recorder>()->label = "Leaf";
        Engine::SceneObject* other = GetScene().CreateObject("Other");
        other->SetActive(false);
        c.change(*root, *child, *other);
        events.clear();
        RunFrames(1);
        // Checks both the state the object reports and whether its frame step was really called,
        // so the two cannot drift apart.
        EXPECT_EQ(leaf->ActiveInHierarchy(), c.runs);
        EXPECT_EQ(std::count(events.begin(), events.end(), "Leaf:frame"), c.runs ? 1 : 0);
    }
}

TEST_F(LifecycleTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    Load({{"objects", {{{"name", "Doomed"}, {"components", {{{"type", "Recorder"}, {"label", "D"}}}}}}}});
    RunFrames(1);
    // A handle reads empty once its target is gone, where a plain pointer would dangle.
    Engine::Handle<Engine::SceneObject> doomed = GetScene().FindObject("Doomed");
    events.clear();
    GetScene().Remove(doomed.Get());
    EXPECT_TRUE(doomed);
    RunFrames(1);
    EXPECT_FALSE(doomed);
    // The doomed object still runs its last frame in full, and is disabled before it is removed.
    EXPECT_THAT(events, ElementsAre("D:physics", "D:frame", "D:late", "D:disable", "D:remove"));
    EXPECT_EQ(GetScene().FindObject("Doomed"), nullptr);
}

TEST_F(LifecycleTest, RemovalAfterSecondsCountsScaledGameTime) {
    Engine::Handle<Engine::SceneObject> doomed = GetScene().CreateObject("Doomed");
    GetScene().Remove(doomed.Get(), 1.0f);
    runtime->SetTimeScale(0.5f);
    RunFrames(99); // 99 frames of 0.02 s at half speed: 0.99 s of game time
    EXPECT_TRUE(doomed);
    // Two more frames bring the game time to 1.01 s, past the limit of 1 s. The checks sit a step
    // to either side of it, so rounding cannot decide them.
    RunFrames(2);
    EXPECT_FALSE(doomed);
}

} // namespace
