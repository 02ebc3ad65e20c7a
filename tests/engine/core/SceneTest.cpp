/*
 * Exercises the scene as a container: messages by name, lookups by type, name and tag, handles,
 * transforms, pooled copies and clearing for a load. Small components count what happens to them,
 * and the tests read those counters directly. Removal and retirement take effect while frames run,
 * so tests of these call RunFrames between the request and the check.
 */
#include "tests/support/RuntimeFixture.h"

#include "engine/core/ComponentRegistry.h"

namespace {

using TestSupport::RuntimeFixture;

// Answers the "OnShow" message by counting it.
class Shown : public Engine::Component {
public:
    int shows = 0;
    void OnShow() { ++shows; }
};

class Plain : public Engine::Component {};
// Derives from Plain so that a lookup for Plain has to gather two concrete types.
class Special : public Plain {};

// Counts its frames and how often it was switched on.
class Lively : public Engine::Component {
public:
    int enables = 0;
    int frames = 0;
    void OnEnable() override { ++enables; }
    void OnFrame(float) override { ++frames; }
};

class SceneTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Messages are matched by string, so the method can be reached only under the name
        // described here.
        Engine::ComponentRegistry::Global().Describe<Shown>("Shown").Operation("OnShow", &Shown::OnShow);
    }
};

TEST_F(SceneTest, MessagesReachEveryComponentThatHasTheOperation) {
    Engine::SceneObject* panel = GetScene().CreateObject("Panel");
    Engine::SceneObject* child = GetScene().CreateObject("Child", panel);
    Engine::SceneObject* hidden = GetScene().CreateObject("Hidden", panel);
    Shown* own = panel->AddComponent<Shown>();
    panel->AddComponent<Plain>();
    Shown* childShown = child->AddComponent<Shown>();
    Shown* hiddenShown = hidden->AddComponent<Shown>();
    hidden->SetActive(false);

    // SendMessage stays on the object itself; BroadcastMessage below covers the object and its
    // active descendants, so `own` counts both.
    panel->SendMessage("OnShow");
    EXPECT_EQ(own->shows, 1);
    EXPECT_EQ(childShown->shows, 0);
    panel->BroadcastMessage("OnShow");
    EXPECT_EQ(own->shows, 2);
    EXPECT_EQ(childShown->shows, 1);
    EXPECT_EQ(hiddenShown->shows, 0) << "inactive descendants hear no broadcast";
    // A name that no component answers is simply ignored.
    panel->SendMessage("NoSuchOperation");
}

TEST_F(SceneTest, FindAllSeesDisabledComponentsOnActiveObjectsOnly) {
    Engine::SceneObject* on = GetScene().CreateObject("On");
    Engine::SceneObject* off = GetScene().CreateObject("Off");
    Plain* disabled = on->AddComponent<Plain>();
    disabled->SetEnabled(false);
    off->AddComponent<Plain>();
    off->SetActive(false);
    const std::vector<Plain*> found = GetScene().FindAll<Plain>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), disabled);
    // Asking for the base class covers every kind of component, and still leaves out the one on
    // the inactive object.
    EXPECT_EQ(GetScene().FindAll<Engine::Component>().size(), 1u);
}

// Types made of one kind sit in buckets of their own: the earliest made wins across them, and a list kept by
// the caller is filled the same as a new one.
TEST_F(SceneTest, FindFirstIsTheEarliestMadeOnAnActiveObjectAcrossKinds) {
    // This Plain is the earliest of all, but its object is off, so it must be passed over.
    Engine::SceneObject* off = GetScene().CreateObject("Off");
    off->AddComponent<Plain>();
    off->SetActive(false);
    Special* special = GetScene().CreateObject("Special")->AddComponent<Special>();
    Plain* plain = GetScene().CreateObject("Plain")->AddComponent<Plain>();
    EXPECT_EQ(GetScene().FindFirst<Plain>(), special);
    // Starts with three stale entries, so the check below fails if the list is added to instead of
    // replaced.
    std::vector<Plain*> kept{plain, plain, plain};
    GetScene().FindAll(kept);
    EXPECT_EQ(kept, (std::vector<Plain*>{special, plain}));
    EXPECT_EQ(kept, GetScene().FindAll<Plain>());
    special->Object().SetActive(false);
    EXPECT_EQ(GetScene().FindFirst<Plain>(), plain);
}

// A retired copy is switched off once its time is up and handed out again for its own original only, once;
// a copy removed meanwhile, or one whose original is gone, is never handed out.
TEST_F(SceneTest, RetiredCopiesComeBackForTheirOriginalOnly) {
    Engine::SceneObject* original = GetScene().CreateObject("Splash");
    Engine::SceneObject* other = GetScene().CreateObject("Other");
    Engine::SceneObject* copy = GetScene().CreateObject("Splash (copy)");
    GetScene().Retire(copy, *original, 0.5f);
    // Five frames of 0.02 s make 0.1 s, short of the 0.5 s delay; the thirty further on bring it
    // to 0.7 s.
    RunFrames(5);
    EXPECT_TRUE(copy->ActiveSelf()) << "its time is not up";
    EXPECT_EQ(GetScene().Reuse(*original), nullptr);
    RunFrames(30);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(GetScene().Reuse(*other), nullptr);
    EXPECT_EQ(GetScene().Reuse(*original), copy);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(GetScene().Reuse(*original), nullptr) << "handed out once";

    GetScene().Retire(copy, *original, 0.0f);
    RunFrames(1);
    // The copy is already waiting for reuse when it is removed, so the scene must also forget it
    // as a candidate.
    GetScene().Remove(copy);
    RunFrames(1);
    EXPECT_EQ(GetScene().Reuse(*original), nullptr);

    Engine::Handle<Engine::SceneObject> orphan = GetScene().CreateObject("Other (copy)");
    GetScene().Retire(orphan.Get(), *other, 0.0f);
    RunFrames(1);
    GetScene().Remove(other);
    // The removed original goes at the end of a frame; the second frame gives its waiting copy
    // time to follow.
    RunFrames(2);
    EXPECT_FALSE(orphan) << "a copy whose original is gone is removed";
}

// Stocked copies are off before they run a frame and come out first. With a bound, a burst past it makes no
// more copies: the one due back first starts over (switched off and on) and is retired again by its user.
TEST_F(SceneTest, StockedCopiesComeOutFirstAndABoundRestartsTheOldestOut) {
    Engine::SceneObject* original = GetScene().CreateObject("Splash");
    std::vector<Lively*> copies;
    for (int i = 0; i < 2; ++i) {
        Engine::SceneObject* copy = GetScene().CreateObject("Splash (copy)");
        copies.push_back(copy->AddComponent<Lively>());
        GetScene().Stock(copy, *original);
    }
    RunFrames(2);
    EXPECT_EQ(GetScene().CopiesOf(*original), 2u);
    for (const Lively* copy : copies) {
        EXPECT_FALSE(copy->Object().ActiveSelf());
        EXPECT_EQ(copy->frames, 0) << "a stocked copy runs no frame until it is handed out";
    }

    constexpr size_t Bound = 2;
    std::vector<Engine::SceneObject*> out;
    for (int hit = 0; hit < 2; ++hit) {
        out.push_back(GetScene().Reuse(*original, Bound));
        ASSERT_NE(out.back(), nullptr);
        // The first copy is due after 1 s and the second after 0.5 s. The second is therefore due
        // first although it went out last, which tells due order from hand-out order.
        GetScene().Retire(out.back(), *original, 1.0f - 0.5f * static_cast<float>(hit));
    }
    EXPECT_NE(out[0], out[1]);
    const Lively* later = out[1]->GetComponent<Lively>();
    const int enablesBefore = later->enables;
    EXPECT_EQ(GetScene().Reuse(*original, Bound), out[1]) << "the one due back first starts over";
    // The restart shows as one more enable, since the copy was switched off and on within the
    // Reuse call.
    EXPECT_EQ(later->enables, enablesBefore + 1);
    EXPECT_TRUE(out[1]->ActiveSelf());
    EXPECT_EQ(GetScene().Reuse(*original), nullptr) << "without a bound none is taken back";
    EXPECT_EQ(GetScene().CopiesOf(*original), 1u) << "the restarted copy is its user's until retired again";
    // Retired with no delay, it is ready after one frame, while out[0] still has most of its
    // second to run.
    GetScene().Retire(out[1], *original, 0.0f);
    RunFrames(1);
    EXPECT_EQ(GetScene().Reuse(*original, Bound), out[1]);
}

TEST_F(SceneTest, TagsAndNamesAreIndexedAndFollowRenames) {
    Engine::SceneObject* wall = GetScene().CreateObject("Floor");
    wall->SetTag("Wall");
    GetScene().CreateObject("Other")->SetTag("Wall");
    EXPECT_EQ(GetScene().FindObjectsWithTag("Wall").size(), 2u);
    wall->SetName("Ground");
    // Changing the tag must also take the object out of the old tag's index, leaving only "Other"
    // under "Wall".
    wall->SetTag("Untagged");
    EXPECT_EQ(GetScene().FindObject("Floor"), nullptr);
    EXPECT_EQ(GetScene().FindObject("Ground"), wall);
    EXPECT_EQ(GetScene().FindObjectsWithTag("Wall").size(), 1u);
}

TEST_F(SceneTest, HandlesReadEmptyOnceTheTargetIsGone) {
    Engine::SceneObject* object = GetScene().CreateObject("Gone");
    // The component is never removed by itself; its handle empties because its object goes.
    Engine::Handle<Plain> component = object->AddComponent<Plain>();
    Engine::Handle<Engine::SceneObject> handle = object;
    GetScene().Remove(object);
    RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
}

TEST_F(SceneTest, ChildTransformsComposeAndReparentingKeepsTheWorldPose) {
    Engine::SceneObject* parent = GetScene().CreateObject("Parent");
    // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved
    // by (2, 1), which gives (2, 3).
    parent->SetPosition({2.0f, 1.0f});
    parent->SetRotation(90.0f);
    parent->SetLocalScale({2.0f, 2.0f});
    Engine::SceneObject* child = GetScene().CreateObject("Child", parent);
    child->SetLocalPosition({1.0f, 0.0f});
    EXPECT_NEAR(child->Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child->Rotation(), 90.0f, 1e-5f);

    // Detaching rewrites the local values so the world pose stays: y is still 3, and the parent's
    // scale of 2 becomes the child's own.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child->LossyScale().x, 2.0f, 1e-5f);
    EXPECT_TRUE(parent->Children().empty());
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveAndHearOfTheLoad) {
    Engine::SceneObject* kept = GetScene().CreateObject("Kept");
    Engine::Handle<Engine::SceneObject> dropped = GetScene().CreateObject("Dropped");
    GetScene().KeepAcrossLoads(kept);
    GetScene().ClearForLoad();
    // Checked without running a frame: clearing drops objects at once, unlike Remove.
    EXPECT_FALSE(dropped);
    // The pointer must be the same one, so the object itself stays and is still found by name.
    EXPECT_EQ(GetScene().FindObject("Kept"), kept);
}

} // namespace
