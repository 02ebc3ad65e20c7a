#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/online/NetMatch.h"
#include "game/progress/GameData.h"
#include "gui/locale/LocalizationManager.h"
#include "tests/support/TouchFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The online menus and a match through a real match server, by touches at the rectangles the report gives,
// with the frames run as the game's own loop runs them: the match's ticks when it is in step. The server and
// the device on the other side come from tests/net/menu.test.js, which names them in RB_NET_SERVER and
// RB_NET_ROOM; without them each test skips.
class OnlineMenuTest : public TestSupport::TouchFixture {
protected:
    void SetUp() override {
        const char* server = std::getenv("RB_NET_SERVER");
        if (!server || !*server) {
            GTEST_SKIP() << "RB_NET_SERVER is not set: tests/net/menu.test.js runs these with a match server";
        }
        TouchFixture::SetUp();
        Engine::Reachability::Override(true);
        ASSERT_TRUE(runtime->GetSettings().Override("net.server", server));
        last_ = Clock::now();
    }
    void TearDown() override {
        Game::NetMatch::End();
        Engine::Reachability::Override(std::nullopt);
        TouchFixture::TearDown();
    }

    // One game frame, as the window's loop runs it: in a match in step, display frames of real time until
    // one of them ran a tick (a touch reaches the first game frame that runs, as in the window).
    void Frame() override {
        Engine::Input::Global().BeginFrame();
        const uint64_t before = runtime->GetTime().frameCount;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (runtime->GetTime().frameCount == before && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Clock::now();
            const double elapsed = std::min(0.1, std::chrono::duration<double>(now - last_).count());
            last_ = now;
            Game::NetMatch* match = Game::NetMatch::Current();
            if (!match || !match->Advance(elapsed)) {
                runtime->Frame(FrameTime);
            }
            Game::NetMatch::EndIfArenaLeft();
        }
    }
    // Frames until the condition holds, for at most this many seconds of real time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && Clock::now() < deadline) {
            Frame();
        }
        return done();
    }
    void Launch(const std::string& language) {
        ASSERT_TRUE(runtime->Scenes().LoadNow("Splash"));
        ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MainMenu"; }, 5.0));
        Frame();
        LocalizationManager::Instance()->ChooseLang(language);
        Frame();
    }
    std::string Word(const std::string& key) { return LocalizationManager::Instance()->GetWord(key); }
    Engine::UIText* Text(const std::string& path) {
        Engine::SceneObject* object = GetScene().FindObject("Canvas")->FindChild(path);
        return object ? object->GetComponent<Engine::UIText>() : nullptr;
    }
    void Type(const std::string& path, const std::string& text) {
        GetScene().FindObject("Canvas")->FindChild(path)->GetComponent<Engine::UIInputField>()->SetText(text);
    }
    bool InArena() { return ActiveScene().starts_with("Multiplayer") && Game::NetMatch::InStep(); }
    // The match's own line over the fight and its connection mark.
    std::string Status() { return MatchText("Status"); }
    std::string Connection() { return MatchText("Connection"); }
    std::string MatchText(const std::string& name) {
        for (Engine::UIText* text : GetScene().FindAll<Engine::UIText>()) {
            const Engine::SceneObject& object = text->Object();
            if (object.Name() == name && object.Parent() && object.Parent()->Name() == "NetMatch") {
                return text->text;
            }
        }
        return "<none>";
    }
    // The path of a button a touch can press now that calls this operation ("" for none).
    std::string PressableCalling(const std::string& handler) {
        for (const auto& button : Engine::UiReport(GetScene())) {
            for (const auto& call : button["handlers"]) {
                if (call == handler) {
                    return button["path"].get<std::string>();
                }
            }
        }
        return "";
    }

    Clock::time_point last_;
};

// One device makes a friend's room from the menu, tells its code, the other joins it, and the player leaves
// by the pause button: the first touch asks, the second leaves.
TEST_F(OnlineMenuTest, PlayAFriendMakesARoomWhoseCodeTheFriendJoinsAndTwoTouchesOfPauseLeave) {
    Launch("EN");
    Touch("Canvas/Multiplayer");
    Type("SelectorOnline/Nickname", "Ada");
    Touch("Canvas/SelectorOnline/Friend/Create");
    ASSERT_TRUE(RunUntil(
        [this] { return Game::NetMatch::Current() && !Game::NetMatch::Current()->RoomCode().empty(); },
        10.0));
    const std::string code = Game::NetMatch::Current()->RoomCode();
    // The code, and the connection's bars beside it.
    ASSERT_TRUE(RunUntil([&] { return Text("SelectorOnline/FriendStatus")->text.ends_with("\u2588"); }, 3.0))
        << Text("SelectorOnline/FriendStatus")->text;
    EXPECT_TRUE(Text("SelectorOnline/FriendStatus")
                    ->text.starts_with("Tell your friend the room code: " + code + " "))
        << Text("SelectorOnline/FriendStatus")->text;
    // The other device is started with this code by the test's harness.
    std::cout << "ROOM " << code << std::endl;

    ASSERT_TRUE(RunUntil([this] { return InArena(); }, 30.0)) << ActiveScene();
    ASSERT_TRUE(RunUntil([this] { return Connection().find("connection") != std::string::npos; }, 3.0))
        << Connection();
    const std::string pause = PressableCalling("PauseButton.Pause");
    ASSERT_FALSE(pause.empty()) << "the pause button stands in a match against another device";
    Touch(pause);
    EXPECT_EQ(Status(), "Leave the match? Tap again to leave");
    EXPECT_TRUE(InArena()) << "one touch only asks";
    Touch(pause);
    EXPECT_TRUE(RunUntil([this] { return ActiveScene() == "MainMenu"; }, 5.0)) << ActiveScene();
}

// The friend types the code in the other language; when the other device leaves, the result screen says so,
// and its button leads back to the Multiplayer panel.
TEST_F(OnlineMenuTest, JoiningByTheCodeInRussianEndsOnTheResultScreenWhenTheOtherSideLeaves) {
    const char* room = std::getenv("RB_NET_ROOM");
    if (!room || !*room) {
        GTEST_SKIP() << "RB_NET_ROOM is not set: tests/net/menu.test.js makes the room to join";
    }
    Launch("RU");
    Touch("Canvas/Multiplayer");
    Type("SelectorOnline/Nickname", "Boris");
    Type("SelectorOnline/Friend/Code", room);
    Touch("Canvas/SelectorOnline/Friend/Join");
    EXPECT_EQ(Text("SelectorOnline/FriendStatus")->text, "Вход в комнату...");
    ASSERT_TRUE(RunUntil([this] { return InArena(); }, 30.0)) << ActiveScene();
    ASSERT_TRUE(RunUntil([this] { return Connection().find("связь") != std::string::npos; }, 3.0))
        << Connection();
    // The other device plays a few seconds and goes.
    ASSERT_TRUE(RunUntil([this] { return !PressableCalling("ResultPanel.onMenuClick").empty(); }, 40.0));
    Engine::UIText* result = nullptr;
    for (Engine::UIText* text : GetScene().FindAll<Engine::UIText>()) {
        if (text->text == "Соперник вышел") {
            result = text;
        }
    }
    EXPECT_NE(result, nullptr) << "the result screen says the opponent left";
    Touch(PressableCalling("ResultPanel.onMenuClick"));
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "MainMenu"; }, 5.0));
    EXPECT_TRUE(RunUntil([this] { return Pressable("SelectorOnline/Start"); }, 2.0))
        << "back on the Multiplayer panel";
    EXPECT_TRUE(Game::GameData::Instance()->MultiplayerMode);
}

} // namespace
