#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PadFocus.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "gui/settings/SettingsPanel.h"
#include "tests/engine/input/VirtualPad.h"
#include "tests/support/OffscreenPicture.h"
#include "tests/support/TouchFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

std::string PathOf(const Engine::SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

// The menus and a fight through the real build, by a pad plugged in through SDL's virtual joysticks.
class PadMenuTest : public TestSupport::TouchFixture {
protected:
    void SetUp() override {
        std::string why;
        if (!VirtualPad::StartPads(why)) {
            GTEST_SKIP() << "no pad system here: " << why;
        }
        TouchFixture::SetUp();
        Engine::Reachability::Override(true);
        Engine::PadFocus::Global().Reset();
    }
    void TearDown() override {
        if (!VirtualPad::PadsStarted()) {
            return;
        }
        Engine::Input::Global().Reset();
        Engine::PadFocus::Global().Reset();
        Engine::Display::SetFullscreen(false);
        pad.reset();
        VirtualPad::StopPads();
        Engine::Reachability::Override(std::nullopt);
        TouchFixture::TearDown();
    }

    void Plug() {
        pad = std::make_unique<VirtualPad>();
        PadFrame();
        ASSERT_EQ(Engine::Input::Global().PadCount(), 1u);
    }
    // One frame, with what SDL has from the pad handed to the input as the window loop does.
    void PadFrame() {
        pending_.push_back([](Engine::Input& input) { VirtualPad::Deliver(input); });
        Frame();
    }
    void Press(SDL_GameControllerButton button) {
        pad->Hold(button, true);
        PadFrame();
        pad->Hold(button, false);
        PadFrame();
    }
    std::string Focused() {
        const Engine::Button* button = Engine::PadFocus::Global().Focused();
        return button && Engine::PadFocus::Global().Shown() ? PathOf(button->Object()) : "(none)";
    }
    void Launch() {
        ASSERT_TRUE(runtime->Scenes().LoadNow("Splash"));
        ASSERT_TRUE(RunUntilScene("MainMenu", 1.0f));
        Frame();
    }

    // The menu drawn as it stands: the ring's yellow lies just outside the middle of each side of the button.
    bool RingDrawnAround(const std::string& path) {
        TestSupport::OffscreenPicture picture(1280, 720);
        Engine::Canvas::DrawAll(GetScene(), *picture.renderer);
        const Engine::Image image = picture.renderer->ReadPixels();
        if (const char* shot = std::getenv("RB_PAD_SHOT")) {
            Engine::Screenshot::SavePng(image, shot);
        }
        for (const auto& button : Engine::UiReport(GetScene())) {
            if (button["path"] != path) {
                continue;
            }
            const auto& rect = button["rect"];
            const int left = static_cast<int>(rect[0].get<float>() * 1280) - 2;
            const int top = static_cast<int>(rect[1].get<float>() * 720) - 2;
            const int right = static_cast<int>(rect[2].get<float>() * 1280) + 1;
            const int bottom = static_cast<int>(rect[3].get<float>() * 720) + 1;
            const int middleX = (left + right) / 2;
            const int middleY = (top + bottom) / 2;
            const auto yellow = [&image](int x, int y) {
                const size_t at =
                    (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
                return image.pixels[at] > 200 && image.pixels[at + 1] > 170 && image.pixels[at + 2] < 140;
            };
            return yellow(middleX, top) && yellow(middleX, bottom) && yellow(left, middleY) &&
                   yellow(right, middleY);
        }
        return false;
    }

    std::unique_ptr<VirtualPad> pad;
};

// The focus shows at the pad's first press and then walks the menu: the d-pad to the nearest button that way,
// A and Start press it, B goes back; a touch hides it again.
TEST_F(PadMenuTest, TheDpadWalksTheMenusAPressesAndBGoesBack) {
    Launch();
    Plug();
    EXPECT_EQ(Focused(), "(none)") << "no ring before the pad is used";
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "Canvas/OnePlayer") << "the first press only shows where the focus is";
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "Canvas/TwoPlayers");
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "Canvas/Multiplayer");
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Focused(), "Canvas/Style") << "the nearest button to the left, a row lower";
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Focused(), "Canvas/Settings");
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Focused(), "Canvas/Settings") << "nothing further left: the focus stays";

    Press(SDL_CONTROLLER_BUTTON_A);
    PadFrame();
    EXPECT_EQ(Focused(), "Canvas/SettingsPanel/Frame/GeneralTab")
        << "the panel over the menu takes the focus";
    EXPECT_TRUE(RingDrawnAround("Canvas/SettingsPanel/Frame/GeneralTab"));
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(GetScene().FindFirst<GUI::SettingsPanel>()->ShownPage(), 1u);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "Canvas/SettingsPanel/Frame/Screen/Fullscreen/Left");
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Engine::Display::IsFullscreen());

    Press(SDL_CONTROLLER_BUTTON_B);
    PadFrame();
    EXPECT_TRUE(Pressable("Canvas/Settings")) << "B closed the settings";
    EXPECT_EQ(Focused(), "Canvas/OnePlayer");
    Touch("Canvas/TwoPlayers");
    EXPECT_EQ(Focused(), "(none)") << "a touch hides the ring";
}

// A push down past the last level in sight scrolls the list, and the walk goes on down to levels first out of
// sight.
TEST_F(PadMenuTest, PushingDownPastTheLastLevelInSightScrollsTheList) {
    Launch();
    for (Game::GameData::Level& level : Game::GameData::Instance()->Levels) {
        level.locked = false;
    }
    // The list is built when the menu loads.
    ASSERT_TRUE(runtime->Scenes().LoadNow("MainMenu"));
    Frame();
    Touch("Canvas/OnePlayer");
    Touch("Canvas/OnePlayerPanel/Frame/SelectLevel");
    const std::vector<std::string> inSight = PressablePaths();
    Plug();
    std::set<std::string> visited;
    for (int i = 0; i < 40; ++i) {
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        visited.insert(Focused());
    }
    const bool beyond = std::any_of(visited.begin(), visited.end(), [&inSight](const std::string& path) {
        return path.find("/Content/Level") != std::string::npos &&
               std::find(inSight.begin(), inSight.end(), path) == inSight.end();
    });
    EXPECT_TRUE(beyond) << visited.size()
                        << " buttons visited, none first out of sight: " << *visited.begin();
}

// In a fight the pad steers and Start pauses; on the pause panel the focus is back, and Start resumes.
TEST_F(PadMenuTest, StartPausesAFightAndPressesResumeOnThePausePanel) {
    ASSERT_TRUE(runtime->Scenes().LoadNow("Level1"));
    Frame();
    Plug();
    Game::LevelManager& level = *Game::LevelManager::Instance();
    for (int i = 0; i < 300 && !level.Active; ++i) {
        PadFrame();
    }
    ASSERT_TRUE(level.Active);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "(none)") << "the pad steers the fighter, not a ring over the corner buttons";
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(level.Paused);
    EXPECT_EQ(Focused(), "Canvas/PausePanel/Content/Resume");
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(level.Paused);
}

} // namespace
