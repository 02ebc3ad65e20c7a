/*
 * Follows a hit text from its first frame to its end, both as a one-off that is removed and as a
 * copy that is kept for reuse. The popup turns a world point into canvas pixels, rises and fades
 * over popupTime seconds of game time, and then goes. The fixture makes one popup without handing
 * it a template through Show, so that one is removed when done. Tests step the clock frame by
 * frame and compare the popup's fields with its text and place.
 */
#include "game/hud/Popup.h"
#include "app/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Game::Popup;

// The hit text template over a camera at the origin (72 pixels a unit on a 1280 x 720 picture) and a canvas.
class PopupTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
        Load({{"objects",
               {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}},
                {{"name", "Canvas"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}}}}}});
        Engine::SceneObject* hitText = runtime->Templates().Get("HitText");
        ASSERT_NE(hitText, nullptr);
        text = runtime->Instantiate(*hitText);
        popup = text->GetComponent<Popup>();
        // The point and words are set before the first frame runs, so the popup starts with them.
        popup->collisionPoint = {1.0f, 1.0f};
        popup->popupString = "Head Punch";
        RunFrames(1);
        // Taken after the popup's first frame, so the time checks allow small margins around
        // popupTime.
        born = runtime->GetTime().gameTime;
    }
    void RunUntil(double gameTime) {
        while (runtime->GetTime().gameTime < gameTime) {
            RunFrames(1);
        }
    }

    Engine::Handle<Engine::SceneObject> text;
    Popup* popup = nullptr;
    double born = 0.0;
};

TEST_F(PopupTest, ShowsItsTextOnTheCanvasAtTheHitPointThenRisesFadesAndGoes) {
    EXPECT_EQ(text->Parent(), GetScene().FindObject("Canvas"));
    EXPECT_EQ(text->GetComponent<Engine::UIText>()->text, "Head Punch");
    const Vector2 start = popup->startScreenPoint;
    // The camera's centre is at pixel (640, 360), so the hit at (1, 1) lies 72 pixels further on
    // each axis: (712, 432).
    EXPECT_FLOAT_EQ(start.x, 640.0f + 72.0f);
    EXPECT_FLOAT_EQ(start.y, 360.0f + 72.0f);

    float lastY = start.y;
    float lastOpacity = 1.0f;
    // Stops 0.05 s early, which is more than two frames, so the popup should still exist on each
    // pass. The handle is checked before the raw popup pointer is used, because the two die
    // together.
    while (runtime->GetTime().gameTime < born + popup->popupTime - 0.05) {
        RunFrames(1);
        ASSERT_TRUE(text);
        EXPECT_GE(popup->yPos, lastY);
        EXPECT_LE(popup->yPos, start.y + popup->distance);
        EXPECT_LE(popup->transparency, lastOpacity);
        EXPECT_EQ(text->GetComponent<Engine::RectTransform>()->anchoredPosition,
                  Vector2(popup->xPos, popup->yPos));
        lastY = popup->yPos;
        lastOpacity = popup->transparency;
    }
    EXPECT_GT(lastY, start.y + 0.5f * popup->distance);
    EXPECT_LT(lastOpacity, 0.2f);
    RunUntil(born + popup->popupTime + 0.03);
    EXPECT_FALSE(text) << "a hit text lives popupTime seconds";
}

// A text shown for its template goes back to it when done, switched off, not removed; shown again it starts
// over at once: opaque, with the new words, at the new hit.
TEST_F(PopupTest, ATextOfATemplateIsKeptWhenDoneAndStartsOverWhenShownAgain) {
    Engine::SceneObject* hitText = runtime->Templates().Get("HitText");
    Engine::Handle<Engine::SceneObject> copy = runtime->Instantiate(*hitText);
    Popup* reused = copy->GetComponent<Popup>();
    // Passing the template is what makes this copy be kept. The fixture's own popup runs beside it
    // and is removed, so Reuse can only hand back this copy.
    reused->Show({1.0f, 1.0f}, "Head Punch", hitText);
    RunFrames(1);
    RunUntil(runtime->GetTime().gameTime + reused->popupTime + 0.03);
    ASSERT_TRUE(copy) << "kept for the next hit";
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_LT(reused->transparency, 0.1f);

    ASSERT_EQ(GetScene().Reuse(*hitText), copy.Get());
    reused->Show({-1.0f, -1.0f}, "Leg Kick", hitText);
    const auto* words = copy->GetComponent<Engine::UIText>();
    // Checked before any frame runs: Show itself must replace the old words, opacity and start
    // point. The hit at (-1, -1) gives 640 - 72 = 568 and 360 - 72 = 288.
    EXPECT_EQ(words->text, "Leg Kick");
    EXPECT_FLOAT_EQ(words->color.a, 1.0f);
    EXPECT_FLOAT_EQ(reused->startScreenPoint.x, 640.0f - 72.0f);
    EXPECT_FLOAT_EQ(reused->startScreenPoint.y, 360.0f - 72.0f);
    RunFrames(1);
    EXPECT_GT(reused->transparency, 0.9f);
    EXPECT_LT(reused->time, 0.1f);
    EXPECT_EQ(copy->Parent(), GetScene().FindObject("Canvas"));
}

// The hit point stays put in the world, so moving the camera one unit right shifts the text 72
// pixels left. This needs the screen place to be worked out anew each frame.
TEST_F(PopupTest, FollowsTheHitPointWhenTheCameraMoves) {
    const float before = popup->xPos;
    GetScene().FindObject("Camera")->SetPosition({1.0f, 0.0f});
    RunFrames(1);
    EXPECT_FLOAT_EQ(popup->xPos, before - 72.0f);
}

} // namespace
