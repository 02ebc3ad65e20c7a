/*
 * Lays small canvas scenes out at chosen screen sizes and checks where rectangles land in pixels
 * and which object a press reaches. Scenes are built as JSON, loaded by a fixture and run for one
 * frame; a test then lays the canvas out and reads rectangles back, or feeds SDL events through an
 * input object and watches a button. Rectangles are read as the last layout pass left them, so a
 * change shows only after another pass. Anchors count y upwards from the bottom, while the pixel
 * rectangles compared here count y downwards from the top left.
 */
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiReport.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

nlohmann::json Rect(std::vector<float> anchorMin, std::vector<float> anchorMax, std::vector<float> pivot,
                    std::vector<float> size) {
    // With equal anchors the size is the rectangle's own; with anchors 0 and 1 it is added to the
    // parent's size, so a size of 0 fills the parent.
    return {{"type", "RectTransform"},
            {"anchorMin", anchorMin},
            {"anchorMax", anchorMax},
            {"pivot", pivot},
            {"sizeDelta", size}};
}

// A canvas made for 1280x720 with a 100x50 badge in the top-right corner, a full-screen backdrop and
// a button in the middle.
nlohmann::json CanvasScene() {
    // Anchors and pivot all at (1, 1) pin the badge's own top-right corner to the canvas corner:
    // at 1280x720 it starts at x = 1280 - 100 = 1180, y = 0.
    const nlohmann::json badge = {
        {"name", "Badge"}, {"components", {Rect({1, 1}, {1, 1}, {1, 1}, {100, 50}), {{"type", "UIImage"}}}}};
    const nlohmann::json backdrop = {{"name", "Backdrop"},
                                     {"components", {Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0})}}};
    // Centred at 1280x720, the button covers x 540 to 740 and y 310 to 410. The presses below at
    // (640, 360) hit it and the release at (20, 20) misses it.
    const nlohmann::json button = {{"name", "Press"},
                                   {"components",
                                    {Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {200, 100}),
                                     {{"type", "UIImage"}},
                                     {{"type", "Button"}}}}};
    return {{"objects",
             {{{"name", "Canvas"},
               {"components",
                {{{"type", "Canvas"}, {"matchByAspect", true}}, Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0})}},
               {"children", {backdrop, badge, button}}}}}};
}

class CanvasTest : public TestSupport::RuntimeFixture {
protected:
    // The canvas pointer is taken only after the scene is loaded and has run a frame. The base
    // SetUp has to come first, because Load and RunFrames work on what it prepares.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Load(CanvasScene());
        RunFrames(1);
        canvas = GetScene().FindObject("Canvas")->GetComponent<Engine::Canvas>();
    }
    void TearDown() override {
        input.Reset();
        RuntimeFixture::TearDown();
    }

    // Gives the rectangle of a child, by its path below the canvas object, in screen pixels. It
    // does no layout itself, so call Layout after a change and before this. The path must exist,
    // as the result of the lookup is not checked for null.
    Engine::PixelRect PixelsOf(const std::string& path) {
        const Engine::SceneObject* object = GetScene().FindObject("Canvas")->FindChild(path);
        return canvas->ToPixels(object->GetComponent<Engine::RectTransform>()->Rect());
    }

    // One frame of input as the window loop delivers it: events first, then the canvases.
    void Deliver(const std::vector<SDL_Event>& events) {
        // BeginFrame opens a new input frame, so it comes before the events of that frame. A press
        // and its release go in separate calls, which lets a test look at the pressed state in
        // between.
        input.BeginFrame();
        for (const SDL_Event& event : events) {
            input.HandleEvent(event);
        }
        Engine::Canvas::DispatchInput(GetScene(), input);
    }

    Engine::Input input;
    Engine::Canvas* canvas = nullptr;
};

// SDL gives finger positions as fractions of the window from 0 to 1, so (0.5, 0.5) in a 1280x720
// viewport is pixel (640, 360). The down and up events of one touch must carry the same id.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Mouse positions are in window coordinates, unlike the fractions of a finger. A device of 0 marks
// a real mouse; SDL uses SDL_TOUCH_MOUSEID for mouse events it makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A screen size and where the 100x50 badge must then appear, in pixels of that screen.
struct AspectCase {
    float width;
    float height;
    Engine::PixelRect badge;
};

class CanvasAspectTest : public CanvasTest, public ::testing::WithParamInterface<AspectCase> {};

// Wider than the reference the canvas follows the height, narrower it follows the width, so the whole
// reference layout always fits and corner anchors stay in their corners.
TEST_P(CanvasAspectTest, AnchorsPlaceCornersAndStretchAtEveryAspect) {
    const AspectCase& c = GetParam();
    canvas->Layout({c.width, c.height});
    const Engine::PixelRect badge = PixelsOf("Badge");
    EXPECT_NEAR(badge.x, c.badge.x, 0.01f);
    EXPECT_NEAR(badge.y, c.badge.y, 0.01f);
    EXPECT_NEAR(badge.width, c.badge.width, 0.01f);
    EXPECT_NEAR(badge.height, c.badge.height, 0.01f);
    // The backdrop must match the screen on both axes, even where the scaled reference does not:
    // at 960x720 the scale is 0.75, so the canvas has to be 960 units high, not 720, to fill the
    // screen.
    const Engine::PixelRect backdrop = PixelsOf("Backdrop");
    EXPECT_NEAR(backdrop.width, c.width, 0.01f);
    EXPECT_NEAR(backdrop.height, c.height, 0.01f);
}

// The smaller of width / 1280 and height / 720 is the scale. For 2560x1080 that is min(2, 1.5) =
// 1.5, so the badge is 150x75 and starts at 2560 - 150 = 2410. For 960x720 it is min(0.75, 1) =
// 0.75, which gives 75x37.5 at 960 - 75 = 885.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasAspectTest,
                         ::testing::Values(AspectCase{1280, 720, {1180, 0, 100, 50}},
                                           AspectCase{2560, 1080, {2410, 0, 150, 75}},
                                           AspectCase{960, 720, {885, 0, 75, 37.5f}}),
                         [](const auto& each) {
                             return TestSupport::NumberName(each.param.width) + "x" +
                                    TestSupport::NumberName(each.param.height);
                         });

// A canvas pass places only what would move: each change below must still move what it moves at the next
// pass. A 200x200 column in the top-left corner stacks two 40-high rows; a 100x50 badge
// sits in the top-right corner.
struct ChangeCase {
    const char* name;
    // Gets the canvas object and the screen size, both by reference, so a case can alter the tree
    // or the size used for the next pass.
    std::function<void(Engine::SceneObject& canvas, Engine::Vector2& screen)> change;
    // Path below the canvas of the object to measure. It is often not the one that was changed, as
    // a change must also carry over to siblings and children.
    const char* watched;
    Engine::PixelRect expected;
};

class CanvasChangeTest : public TestSupport::RuntimeFixture,
                         public ::testing::WithParamInterface<ChangeCase> {
protected:
    // The row is 100 wide on its own, but the cases expect 200 inside the column: the group
    // stretches rows to its width and keeps their height of 40.
    static nlohmann::json Row(const char* name) {
        return {{"name", name}, {"components", {Rect({0, 1}, {0, 1}, {0, 1}, {100, 40})}}};
    }
    void SetUp() override {
        RuntimeFixture::SetUp();
        const nlohmann::json column = {
            {"name", "Column"},
            {"components", {Rect({0, 1}, {0, 1}, {0, 1}, {200, 200}), {{"type", "VerticalLayoutGroup"}}}},
            {"children", {Row("A"), Row("B")}}};
        const nlohmann::json badge = {{"name", "Badge"},
                                      {"components", {Rect({1, 1}, {1, 1}, {1, 1}, {100, 50})}}};
        Load({{"objects",
               {{{"name", "Canvas"},
                 {"components", {{{"type", "Canvas"}}, Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0})}},
                 {"children", {column, badge}}}}}});
        RunFrames(1);
    }
};

TEST_P(CanvasChangeTest, APassAfterAChangeMovesWhatChanged) {
    const ChangeCase& c = GetParam();
    Engine::SceneObject& root = *GetScene().FindObject("Canvas");
    auto* canvas = root.GetComponent<Engine::Canvas>();
    Engine::Vector2 screen{1280, 720};
    // The first pass settles everything for this screen, so that what the last pass moves comes
    // from the change alone.
    canvas->Layout(screen);
    // Nothing changed: this pass places nothing.
    canvas->Layout(screen);
    // Exactly one pass follows the change. A second one could hide a change that is picked up a
    // pass late.
    c.change(root, screen);
    canvas->Layout(screen);
    // The watched object is looked up after the change, because paths such as Column/C and Badge/A
    // do not exist before it.
    const Engine::PixelRect shown =
        canvas->ToPixels(root.FindChild(c.watched)->GetComponent<Engine::RectTransform>()->Rect());
    EXPECT_NEAR(shown.x, c.expected.x, 0.01f);
    EXPECT_NEAR(shown.y, c.expected.y, 0.01f);
    EXPECT_NEAR(shown.width, c.expected.width, 0.01f);
    EXPECT_NEAR(shown.height, c.expected.height, 0.01f);
}

// Returns a reference into the live scene, so writing through it is the change itself. The object
// and its RectTransform must exist.
Engine::RectTransform& RectOf(Engine::SceneObject& canvas, const char* path) {
    return *canvas.FindChild(path)->GetComponent<Engine::RectTransform>();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasChangeTest,
    ::testing::Values(
        ChangeCase{"Nothing", [](Engine::SceneObject&, Engine::Vector2&) {}, "Column/B", {0, 40, 200, 40}},
        ChangeCase{"MovedRectangle",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // Positive y points up here, so -20 moves the badge down: x = 1180 - 10 =
                       // 1170 and y = 0 + 20 = 20.
                       RectOf(canvas, "Badge").anchoredPosition = {-10, -20};
                   },
                   "Badge",
                   {1170, 20, 100, 50}},
        ChangeCase{"ScaledObject",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // Scaling works about the pivot, here the top-right corner. That corner
                       // stays put while the badge grows to 200x100, so x = 1280 - 200 = 1080.
                       canvas.FindChild("Badge")->SetLocalScale({2, 2});
                   },
                   "Badge",
                   {1080, 0, 200, 100}},
        ChangeCase{"GrownRowAbove",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       RectOf(canvas, "Column/A").sizeDelta.y = 80;
                   },
                   "Column/B",
                   {0, 80, 200, 40}},
        ChangeCase{"RowAboveSwitchedOff",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // A switched-off row takes no room in the column, so B moves up from 40 to
                       // 0.
                       canvas.FindChild("Column/A")->SetActive(false);
                   },
                   "Column/B",
                   {0, 0, 200, 40}},
        ChangeCase{"WiderSpacing",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // The spacing goes between rows: B starts at 40 + 10 = 50.
                       canvas.FindChild("Column")->GetComponent<Engine::VerticalLayoutGroup>()->spacing = 10;
                   },
                   "Column/B",
                   {0, 50, 200, 40}},
        ChangeCase{"ParentMoved",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // Nothing on B itself changes; it must follow because its parent moved.
                       RectOf(canvas, "Column").anchoredPosition = {30, 0};
                   },
                   "Column/B",
                   {30, 40, 200, 40}},
        // The canvas keeps what its tree held; each of these changes the tree's shape under it.
        ChangeCase{"RowMovedIntoBadge",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // Once out of the column the row hangs from the badge's top-left corner at
                       // (1180, 0). It keeps the width of 200 the group gave it, since the badge
                       // has no group to set another.
                       canvas.FindChild("Column/A")->SetParent(canvas.FindChild("Badge"), false);
                   },
                   "Badge/A",
                   {1180, 0, 200, 40}},
        ChangeCase{"RowAdded",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // The object is created first and gets its rectangle afterwards, so the
                       // canvas has to notice both. The third row lands below two of 40, at y =
                       // 80, stretched to 200.
                       Engine::SceneObject* row =
                           canvas.GetScene()->CreateObject("C", canvas.FindChild("Column"));
                       row->AddComponent<Engine::RectTransform>()->sizeDelta = {100, 40};
                   },
                   "Column/C",
                   {0, 80, 200, 40}},
        ChangeCase{"GroupAddedAbove",
                   [](Engine::SceneObject& canvas, Engine::Vector2&) {
                       // The canvas now stacks its own children, overriding the badge's corner
                       // anchors: the badge goes below the 200-high column and is stretched to the
                       // full 1280.
                       canvas.AddComponent<Engine::VerticalLayoutGroup>();
                   },
                   "Badge",
                   {0, 200, 1280, 50}},
        ChangeCase{"OtherScreen",
                   [](Engine::SceneObject&, Engine::Vector2& screen) {
                       // Twice the reference on both axes gives scale 2: the badge is 200x100 at
                       // 2560 - 200 = 2360.
                       screen = {2560, 1440};
                   },
                   "Badge",
                   {2360, 0, 200, 100}}),
    [](const auto& each) { return std::string(each.param.name); });

// A mask cuts presses as it cuts drawing: the part of a card that reaches past its 200x200 viewport in the
// middle of the screen takes none, until the mask is switched off.
struct MaskCase {
    const char* name;
    // Horizontal pixel of the press; the vertical one is fixed at 360, the middle of the screen.
    float x;
    bool maskOn;
    bool reachesCard;
};

class CanvasMaskTest : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<MaskCase> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The card spans x 440 to 840 and the viewport x 540 to 740, so a press at 790 is on the
        // card but outside the mask, and one at 640 is inside both.
        const nlohmann::json card = {{"name", "Card"},
                                     {"components",
                                      {Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {400, 100}),
                                       {{"type", "UIImage"}},
                                       {{"type", "Button"}}}}};
        const nlohmann::json viewport = {
            {"name", "Viewport"},
            {"components", {Rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {200, 200}), {{"type", "RectMask"}}}},
            {"children", {card}}};
        Load({{"objects",
               {{{"name", "Canvas"},
                 {"components", {{{"type", "Canvas"}}, Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0})}},
                 {"children", {viewport}}}}}});
        RunFrames(1);
    }
};

TEST_P(CanvasMaskTest, PressesReachOnlyWhatTheMaskShows) {
    const MaskCase& c = GetParam();
    Engine::SceneObject& root = *GetScene().FindObject("Canvas");
    auto* canvas = root.GetComponent<Engine::Canvas>();
    root.FindChild("Viewport")->GetComponent<Engine::RectMask>()->SetEnabled(c.maskOn);
    canvas->Layout({1280, 720});
    const Engine::SceneObject* hit = canvas->HitTest({c.x, 360});
    // Compares whether the card was hit with whether it should be, so a null result and a hit on
    // another object both count as not reaching it.
    EXPECT_EQ(hit == root.FindChild("Viewport/Card"), c.reachesCard);
}

INSTANTIATE_TEST_SUITE_P(Presses, CanvasMaskTest,
                         ::testing::Values(MaskCase{"InsideTheViewport", 640, true, true},
                                           MaskCase{"CutAway", 790, true, false},
                                           MaskCase{"CutAwayWithTheMaskOff", 790, false, true}),
                         [](const auto& each) { return std::string(each.param.name); });

// The report lists a button only where a touch at its centre would press it: a panel of another canvas in
// front (a cross-promotion, a test advertisement) leaves it out, one behind or one that catches nothing does
// not.
struct CoverCase {
    const char* name;
    // Order of the covering canvas. The canvas with the button sets none of its own, and an
    // overlay with order 0 is expected to lie in front of it.
    int sortOrder;
    bool catchesPresses;
    bool listed;
};

class UiReportCoverTest : public CanvasTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UiReportCoverTest, ListsAButtonExactlyWhenATouchAtItsCentrePressesIt) {
    const CoverCase& param = GetParam();
    // Stretched over the whole screen, the sheet lies across the button's centre in each case;
    // only its order and whether it catches presses differ.
    const nlohmann::json sheet = {{"name", "Sheet"},
                                  {"components",
                                   {Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0}),
                                    {{"type", "UIImage"}, {"raycastTarget", param.catchesPresses}}}}};
    // Loads the overlay next to the scene from SetUp, whose button is still looked up and pressed
    // below.
    Load({{"objects",
           {{{"name", "Overlay"},
             {"components",
              {{{"type", "Canvas"}, {"sortOrder", param.sortOrder}},
               Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0})}},
             {"children", {sheet}}}}}},
         "overlay.json");
    input.SetViewport({1280, 720}, {1280, 720});
    // The overlay arrived after the frame run in SetUp, so an input frame without events passes
    // before the report is read.
    Deliver({});
    bool listed = false;
    for (const auto& button : Engine::UiReport(GetScene())) {
        listed = listed || button["path"] == "Canvas/Press";
    }
    EXPECT_EQ(listed, param.listed);

    auto* button = GetScene().FindObject("Canvas")->FindChild("Press")->GetComponent<Engine::Button>();
    int clicks = 0;
    button->clicked = [&clicks] { ++clicks; };
    Deliver({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    Deliver({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    // Both checks rest on the same expected value, so the report and a real touch cannot drift
    // apart without one of them failing.
    EXPECT_EQ(clicks, param.listed ? 1 : 0) << "the report and a touch disagree";
}

INSTANTIATE_TEST_SUITE_P(Overlays, UiReportCoverTest,
                         ::testing::Values(CoverCase{"PanelInFront", 1, true, false},
                                           CoverCase{"PanelOfTheSameOrderMadeLater", 0, true, false},
                                           CoverCase{"PanelBehind", -1, true, true},
                                           CoverCase{"PictureInFrontThatCatchesNothing", 1, false, true}),
                         [](const auto& each) { return std::string(each.param.name); });

// Follows the button's state through whole presses: down sets it, up clears it and counts one
// click. The count runs on from the touch to the mouse, so 2 after the mouse release means one
// more click.
TEST_F(CanvasTest, ButtonTakesDownUpAndClickFromATouchAndFromTheMouse) {
    auto* button = GetScene().FindObject("Canvas")->FindChild("Press")->GetComponent<Engine::Button>();
    int clicks = 0;
    button->clicked = [&clicks] { ++clicks; };
    input.SetViewport({1280, 720}, {1280, 720});
    canvas->Layout({1280, 720});

    Deliver({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    EXPECT_TRUE(button->Pressed());
    Deliver({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 1);

    Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360)});
    EXPECT_TRUE(button->Pressed());
    Deliver({MouseButton(SDL_MOUSEBUTTONUP, 640, 360)});
    EXPECT_EQ(clicks, 2);

    // Released away from the button: no click.
    Deliver({MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360)});
    // The button was pressed at its centre, but the release falls outside its rectangle, so the
    // count stays at 2.
    Deliver({MouseButton(SDL_MOUSEBUTTONUP, 20, 20)});
    EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasTest, AFingerLostWithTheFocusReleasesWithoutAClick) {
    auto* button = GetScene().FindObject("Canvas")->FindChild("Press")->GetComponent<Engine::Button>();
    int clicks = 0;
    button->clicked = [&clicks] { ++clicks; };
    input.SetViewport({1280, 720}, {1280, 720});
    canvas->Layout({1280, 720});
    Deliver({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    // No finger-up event is sent, and this one names no finger: the touch has to be ended by the
    // loss of focus alone, and that must not count as a release over the button.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Deliver({focusLost});
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 0);
}

// A notch on the left, a rounded top and a gesture bar: what sits at an edge or a corner keeps inside, what
// is stretched over the screen still covers all of it.
TEST_F(CanvasTest, EdgesAndCornersKeepInsideTheSafeAreaWhileBackdropsFillTheScreen) {
    // The insets are left, top, right and bottom. They leave x 60 to 1180 and y 30 to 700 free,
    // whose centre is (620, 365). Layout takes them from the global input, not from the fixture's
    // own.
    Engine::Input::Global().SetSafeInsets({60, 30, 100, 20});
    canvas->Layout({1280, 720});
    const Engine::PixelRect badge = PixelsOf("Badge");
    const Engine::PixelRect backdrop = PixelsOf("Backdrop");
    const Engine::PixelRect press = PixelsOf("Press");
    // The global input outlives this test, so the insets are cleared as soon as the rectangles
    // have been copied out.
    Engine::Input::Global().SetSafeInsets({});
    EXPECT_FLOAT_EQ(badge.x + badge.width, 1180.0f);
    EXPECT_FLOAT_EQ(badge.y, 30.0f);
    EXPECT_FLOAT_EQ(backdrop.x, 0.0f);
    EXPECT_FLOAT_EQ(backdrop.y, 0.0f);
    EXPECT_FLOAT_EQ(backdrop.width, 1280.0f);
    EXPECT_FLOAT_EQ(backdrop.height, 720.0f);
    EXPECT_FLOAT_EQ(press.x + press.width / 2, 620.0f) << "centred in the safe area";
    EXPECT_FLOAT_EQ(press.y + press.height / 2, 365.0f);
    // The screen size is the same as in the pass before, so only the change of insets can make the
    // canvas place the badge again, from a right edge of 1180 back to 1280.
    canvas->Layout({1280, 720});
    EXPECT_FLOAT_EQ(PixelsOf("Badge").x + PixelsOf("Badge").width, 1280.0f)
        << "placed again when the insets go";
}

} // namespace
