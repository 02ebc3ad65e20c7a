/*
 * Tests how a UIPanel slides or switches, how it notifies its content and how a held button
 * shrinks its label, in a small scene built from JSON. Each panel has a Content child with a
 * ShowListener, whose counters tell a notification from a mere switching on. The fixture registers
 * the component types, loads the scene and runs one frame before a test begins. After that, time
 * passes only through Run, in steps chosen so that positions can be compared exactly.
 */
#include "gui/panels/UIPanel.h"
#include "app/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gui/panels/ButtonEffect.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using GUI::UIPanel;

// Counts what a panel's content hears: each OnShow, and each time it is switched on.
class ShowListener : public Engine::Component {
public:
    int shows = 0;
    int enables = 0;
    // Not an engine callback like OnEnable: it is reached by name, through the operation
    // registered in SetUp.
    void OnShow() { ++shows; }
    void OnEnable() override { ++enables; }
};

// The position in the scene data is the closed one, and an open panel rests at 0, 0. The effect
// flag chooses between sliding and plain switching.
nlohmann::json Panel(const std::string& name, bool effect, Vector2 closed, bool active = true) {
    const nlohmann::json content = {{"name", "Content"}, {"components", {{{"type", "ShowListener"}}}}};
    return {{"name", name},
            {"active", active},
            {"components",
             {{{"type", "RectTransform"}, {"anchoredPosition", {closed.x, closed.y}}},
              {{"type", "UIPanel"}, {"effect", effect}, {"effectTime", 0.125}}}},
            {"children", {content}}};
}

nlohmann::json PanelScene() {
    const nlohmann::json label = {{"name", "Label"},
                                  {"components", {{{"type", "RectTransform"}}, {{"type", "UIText"}}}}};
    // The button's pointer events name the button itself as their target, so the operations run on
    // the components of that same object.
    const nlohmann::json button = {
        {"name", "Button"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "Button"},
           {"onPointerDown", {{{"target", "@Canvas/Button"}, {"operation", "onPointerDown"}}}},
           {"onPointerUp", {{{"target", "@Canvas/Button"}, {"operation", "onPointerUp"}}}}},
          {{"type", "ButtonEffect"}}}},
        {"children", {label}}};
    return {{"objects",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
               {"children",
                {Panel("Slide", true, {0, -800}), Panel("Switch", false, {0, 0}),
                 Panel("Other", false, {0, 0}), Panel("Dormant", false, {0, 0}, false), button}}}}}};
}

class UIPanelTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
        // Must come before Load, because the scene data names ShowListener as a component type.
        Engine::ComponentRegistry::Global()
            .Describe<ShowListener>("ShowListener")
            .Operation("OnShow", &ShowListener::OnShow);
        Load(PanelScene());
        // Gives the panels their start, in which the switched ones hide and the sliding one notes
        // its closed position.
        Run(1);
    }

    // Frames of 1/32 s, so each frame is exactly a quarter of a slide.
    void Run(int frames) { RunFrames(frames, 1.0f / 32.0f); }

    Engine::SceneObject& Object(const std::string& name) {
        return *GetScene().FindObject("Canvas")->FindChild(name);
    }
    UIPanel& PanelOf(const std::string& name) { return *Object(name).GetComponent<UIPanel>(); }
    ShowListener& ListenerOf(const std::string& name) {
        return *Object(name).FindChild("Content")->GetComponent<ShowListener>();
    }
    Vector2 PositionOf(const std::string& name) { return PanelOf(name).PanelRect->anchoredPosition; }
};

TEST_F(UIPanelTest, ASlideTakesEffectTimeInGameTimeAndTellsTheContentAtOnce) {
    UIPanel& panel = PanelOf("Slide");
    EXPECT_EQ(panel.initialPos, Vector2(0, -800));
    // The way from -800 to 0 is four steps of 200, and Show makes the first of them itself.
    panel.Show();
    // The first step runs at once with this frame's time.
    EXPECT_EQ(PositionOf("Slide"), Vector2(0, -600));
    EXPECT_EQ(ListenerOf("Slide").shows, 1);
    runtime->SetTimeScale(0.0f);
    // Ten frames would finish the slide twice over if it ran on real time.
    Run(10);
    EXPECT_EQ(PositionOf("Slide"), Vector2(0, -600)) << "a pause holds a sliding panel";
    runtime->SetTimeScale(1.0f);
    // The three steps that are left: -400, -200 and 0.
    Run(3);
    EXPECT_EQ(PositionOf("Slide"), Vector2(0, 0));

    // Showing an open panel again does not move it, but its content is told again.
    panel.Show();
    Run(4);
    EXPECT_EQ(PositionOf("Slide"), Vector2(0, 0));
    EXPECT_EQ(ListenerOf("Slide").shows, 2);
    EXPECT_EQ(ListenerOf("Slide").enables, 1) << "a sliding panel's content is switched on once";
}

TEST_F(UIPanelTest, CloseHalfWayReversesFromWhereThePanelIsInTheFullTime) {
    UIPanel& panel = PanelOf("Slide");
    panel.Show();
    Run(1);
    ASSERT_EQ(PositionOf("Slide"), Vector2(0, -400));
    // The way back from -400 is 400 long and again takes four steps, so each is 100 instead of
    // 200. Close makes the first at once, which gives -500.
    panel.Close();
    EXPECT_EQ(PositionOf("Slide"), Vector2(0, -500));
    Run(2);
    EXPECT_EQ(PositionOf("Slide"), Vector2(0, -700));
    Run(1);
    EXPECT_EQ(PositionOf("Slide"), Vector2(0, -800));
    EXPECT_EQ(ListenerOf("Slide").shows, 1) << "Close sends no notification";
}

TEST_F(UIPanelTest, ASwitchedPanelHidesAtStartAndComesBackOnTopAndEnabledAnew) {
    Engine::SceneObject& canvas = *GetScene().FindObject("Canvas");
    EXPECT_FALSE(Object("Switch").ActiveSelf());
    // The content was not enabled even briefly before the panel hid itself.
    EXPECT_EQ(ListenerOf("Switch").enables, 0);

    PanelOf("Switch").Show();
    EXPECT_TRUE(Object("Switch").ActiveSelf());
    // The last child is the topmost one, and Show moves the panel there from its place among its
    // siblings.
    EXPECT_EQ(canvas.Children().back(), &Object("Switch"));
    EXPECT_EQ(ListenerOf("Switch").shows, 1);
    EXPECT_EQ(ListenerOf("Switch").enables, 1);

    PanelOf("Switch").Close();
    EXPECT_FALSE(Object("Switch").ActiveSelf());
    // Takes the last place away from Switch, so the check below shows that the second Show moves
    // the panel again.
    PanelOf("Other").Show();
    PanelOf("Switch").Show();
    EXPECT_EQ(canvas.Children().back(), &Object("Switch"));
    EXPECT_EQ(ListenerOf("Switch").enables, 2);
    EXPECT_EQ(ListenerOf("Switch").shows, 2);
}

TEST_F(UIPanelTest, APanelSwitchedOffInTheSceneDataStillShowsOnItsFirstShow) {
    PanelOf("Dormant").Show();
    // This panel was inactive in SetUp's frame, so its start comes only after Show. The frame
    // makes sure that the hiding done at start does not undo the first Show.
    Run(1);
    EXPECT_TRUE(Object("Dormant").ActiveSelf());
    EXPECT_EQ(ListenerOf("Dormant").shows, 1);
}

TEST_F(UIPanelTest, ABackButtonFindsThePanelOnItselfOrTheNearestAncestor) {
    EXPECT_EQ(UIPanel::Of(*Object("Slide").FindChild("Content")), &PanelOf("Slide"));
    EXPECT_EQ(UIPanel::Of(Object("Slide")), &PanelOf("Slide"));
    // The search goes up past the button to the canvas, finds no panel there either and returns
    // null.
    EXPECT_EQ(UIPanel::Of(Object("Button")), nullptr);
}

TEST_F(UIPanelTest, AHeldButtonShrinksItsLabelUntilReleased) {
    auto* button = Object("Button").GetComponent<Engine::Button>();
    Engine::SceneObject& label = *Object("Button").FindChild("Label");
    // Fires the handlers directly, so the test needs no pointer position or hit test.
    Engine::InvokeAll(button->onPointerDown, button->Object());
    EXPECT_EQ(label.LocalScale(), Vector2(0.75f, 0.75f));
    // The smaller size has to last while the button is held, not just in the frame of the press.
    Run(3);
    EXPECT_EQ(label.LocalScale(), Vector2(0.75f, 0.75f));
    Engine::InvokeAll(button->onPointerUp, button->Object());
    EXPECT_EQ(label.LocalScale(), Vector2(1.0f, 1.0f));
}

} // namespace
