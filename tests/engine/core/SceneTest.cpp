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

class SceneTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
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

    panel->SendMessage("OnShow");
    EXPECT_EQ(own->shows, 1);
    EXPECT_EQ(childShown->shows, 0);
    panel->BroadcastMessage("OnShow");
    EXPECT_EQ(own->shows, 2);
    EXPECT_EQ(childShown->shows, 1);
    EXPECT_EQ(hiddenShown->shows, 0) << "inactive descendants hear no broadcast";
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
    EXPECT_EQ(GetScene().FindAll<Engine::Component>().size(), 1u);
}

TEST_F(SceneTest, TagsAndNamesAreIndexedAndFollowRenames) {
    Engine::SceneObject* wall = GetScene().CreateObject("Floor");
    wall->SetTag("Wall");
    GetScene().CreateObject("Other")->SetTag("Wall");
    EXPECT_EQ(GetScene().FindObjectsWithTag("Wall").size(), 2u);
    wall->SetName("Ground");
    wall->SetTag("Untagged");
    EXPECT_EQ(GetScene().FindObject("Floor"), nullptr);
    EXPECT_EQ(GetScene().FindObject("Ground"), wall);
    EXPECT_EQ(GetScene().FindObjectsWithTag("Wall").size(), 1u);
}

TEST_F(SceneTest, HandlesReadEmptyOnceTheTargetIsGone) {
    Engine::SceneObject* object = GetScene().CreateObject("Gone");
    Engine::Handle<Plain> component = object->AddComponent<Plain>();
    Engine::Handle<Engine::SceneObject> handle = object;
    GetScene().Remove(object);
    RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
}

TEST_F(SceneTest, ChildTransformsComposeAndReparentingKeepsTheWorldPose) {
    Engine::SceneObject* parent = GetScene().CreateObject("Parent");
    parent->SetPosition({2.0f, 1.0f});
    parent->SetRotation(90.0f);
    parent->SetLocalScale({2.0f, 2.0f});
    Engine::SceneObject* child = GetScene().CreateObject("Child", parent);
    child->SetLocalPosition({1.0f, 0.0f});
    EXPECT_NEAR(child->Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child->Rotation(), 90.0f, 1e-5f);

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
    EXPECT_FALSE(dropped);
    EXPECT_EQ(GetScene().FindObject("Kept"), kept);
}

} // namespace
