#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

nlohmann::json Rect(std::vector<float> anchorMin, std::vector<float> anchorMax, std::vector<float> pivot,
                    std::vector<float> size) {
    return {{"type", "RectTransform"},
            {"anchorMin", anchorMin},
            {"anchorMax", anchorMax},
            {"pivot", pivot},
            {"sizeDelta", size}};
}

// A canvas made for 1280x720 with a 100x50 badge in the top-right corner, a full-screen backdrop and
// a button in the middle.
nlohmann::json CanvasScene() {
    const nlohmann::json badge = {
        {"name", "Badge"}, {"components", {Rect({1, 1}, {1, 1}, {1, 1}, {100, 50}), {{"type", "UIImage"}}}}};
    const nlohmann::json backdrop = {{"name", "Backdrop"},
                                     {"components", {Rect({0, 0}, {1, 1}, {0.5, 0.5}, {0, 0})}}};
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

    Engine::PixelRect PixelsOf(const std::string& path) {
        const Engine::SceneObject* object = GetScene().FindObject("Canvas")->FindChild(path);
        return canvas->ToPixels(object->GetComponent<Engine::RectTransform>()->Rect());
    }

    // One frame of input as the window loop delivers it: events first, then the canvases.
    void Deliver(const std::vector<SDL_Event>& events) {
        input.BeginFrame();
        for (const SDL_Event& event : events) {
            input.HandleEvent(event);
        }
        Engine::Canvas::DispatchInput(GetScene(), input);
    }

    Engine::Input input;
    Engine::Canvas* canvas = nullptr;
};

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = 0;
    event.button.x = x;
    event.button.y = y;
    return event;
}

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
    const Engine::PixelRect backdrop = PixelsOf("Backdrop");
    EXPECT_NEAR(backdrop.width, c.width, 0.01f);
    EXPECT_NEAR(backdrop.height, c.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasAspectTest,
                         ::testing::Values(AspectCase{1280, 720, {1180, 0, 100, 50}},
                                           AspectCase{2560, 1080, {2410, 0, 150, 75}},
                                           AspectCase{960, 720, {885, 0, 75, 37.5f}}),
                         [](const auto& each) {
                             return TestSupport::NumberName(each.param.width) + "x" +
                                    TestSupport::NumberName(each.param.height);
                         });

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
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Deliver({focusLost});
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks, 0);
}

} // namespace
