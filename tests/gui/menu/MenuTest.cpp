/*
 * Plays the menus the way a player would: every test launches from the splash into the main menu,
 * and most of the work after that is touches on buttons named by their canvas path and frames run
 * until an expected scene is up. The outcome is read from the game record, the texts on the canvas
 * and the objects of the scene. The record is shared state that tests also write directly to
 * unlock levels or to plant old values. What the menu builds on loading, such as the level lists,
 * follows such a write only after the menu is loaded again.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/control/PlayerController.h"
#include "game/control/PlayerJoystick.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "game/sound/SoundManager.h"
#include "game/spawn/PlayerSpawner.h"
#include "game/style/BackgroundManager.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/menu/AttractMode.h"
#include "tests/support/TouchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Game::GameData;

// The menus through the real build, from the splash on, by touches only.
class MenuTest : public TestSupport::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        // Forces the network to count as reachable, so the online tests do not depend on the
        // connection of the machine they run on. A test that needs the opposite overrides it again
        // after this.
        Engine::Reachability::Override(true);
    }
    void TearDown() override {
        // The override is set by a static call and not on the runtime, so it is taken back here;
        // otherwise it would carry over into the next test of the process.
        Engine::Reachability::Override(std::nullopt);
        TouchFixture::TearDown();
    }

    // Launch: the splash hands over to the menu.
    void Launch() {
        ASSERT_TRUE(runtime->Scenes().LoadNow("Splash"));
        ASSERT_TRUE(RunUntilScene("MainMenu", 1.0f));
        Frame();
    }
    // Asks for the instance at every call and keeps no pointer, so a test can go on using Record()
    // after Restart() or a change of scene.
    GameData& Record() { return *GameData::Instance(); }
    Game::LevelManager& Level() { return *Game::LevelManager::Instance(); }
    void RunUntilFightStarts() {
        // Stops at the first frame in which the level is active and gives up after 300. The
        // assertion below tells the two endings apart.
        for (int i = 0; i < 300 && !Level().Active; ++i) {
            Frame();
        }
        ASSERT_TRUE(Level().Active);
    }
    // The path starts below the canvas, so "SelectorDuo/Caption" and not
    // "Canvas/SelectorDuo/Caption" as in Touch(). No step of the chain is checked for null: the
    // object must exist and carry a UIText.
    std::string Text(const std::string& path) {
        return GetScene().FindObject("Canvas")->FindChild(path)->GetComponent<Engine::UIText>()->text;
    }
    // Expected captions are looked up by key instead of being spelled out, so the comparisons hold
    // in whatever language is active.
    std::string Word(const std::string& key) { return LocalizationManager::Instance()->GetWord(key); }
    // The fighters and weapons the spawners made, player 1 first, by the names of their templates.
    std::vector<std::string> Loadout() {
        std::vector<Game::PlayerSpawner*> spawners = GetScene().FindAll<Game::PlayerSpawner>();
        // False sorts before true, so player 1's spawner comes first in whatever order the scene
        // lists them. The result then has fixed places: hero and weapon of player 1 at 0 and 1,
        // those of player 2 at 2 and 3.
        std::sort(spawners.begin(), spawners.end(),
                  [](auto* a, auto* b) { return a->secondPlayer < b->secondPlayer; });
        std::vector<std::string> names;
        for (const Game::PlayerSpawner* spawner : spawners) {
            // A spawner without a fighter or weapon still adds a "-", which keeps the later
            // entries in their places.
            names.push_back(spawner->playerObj ? TemplateName(*spawner->playerObj) : "-");
            names.push_back(spawner->weaponObj ? TemplateName(*spawner->weaponObj) : "-");
        }
        return names;
    }
    // Copies are numbered after their template: "Hero3 (1)".
    static std::string TemplateName(const Engine::SceneObject& copy) {
        // In "Hero3 (1)" the search finds " (" at 5, and the first five characters are "Hero3". A
        // name without a number gives npos, and substr then returns it whole.
        return copy.Name().substr(0, copy.Name().find(" ("));
    }
    std::vector<std::string> PressableLevels(const std::string& list) {
        std::vector<std::string> levels;
        const std::string prefix = "Canvas/" + list + "/Frame/List/Content/";
        for (const std::string& path : PressablePaths()) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for the prefix. "Canvas/Levels1P/Frame/List/Content/Level2" is cut to "Level2";
            // a pressable object deeper in the row would keep its longer path and show up in the
            // comparison.
            if (path.rfind(prefix, 0) == 0) {
                levels.push_back(path.substr(prefix.size()));
            }
        }
        return levels;
    }
};

TEST_F(MenuTest, TwoPlayersChooseHeroesAndWeaponsAndThePvPFightStartsWithThemThenPauseLeadsBack) {
    Launch();
    Touch("Canvas/TwoPlayers");
    Touch("Canvas/TwoPlayersPanel/Frame/PvP");
    EXPECT_EQ(Text("SelectorDuo/Caption"), Word("PvP"));
    // Counting from 0, three steps give Hero3 and two give Weapon2. Player 2 goes to 1, then 2,
    // then past the taken 3 to 4, and one step back from weapon 0 wraps round to 4.
    Touch("Canvas/SelectorDuo/P1Hero/Next", 3);
    Touch("Canvas/SelectorDuo/P1Weapon/Next", 2);
    // Player 2 stepping onto player 1's hero moves one further.
    Touch("Canvas/SelectorDuo/P2Hero/Next", 3);
    Touch("Canvas/SelectorDuo/P2Weapon/Prev");
    RunSeconds(0.3f);
    // An old score of 2 to 1 is planted so that the zero expected after Start can only come from a
    // reset.
    Record().duelWinsP1 = 2;
    Record().duelWinsP2 = 1;
    Touch("Canvas/SelectorDuo/Start");
    ASSERT_TRUE(RunUntilScene("PlayerVsPlayer"));
    EXPECT_TRUE(Record().TwoPlayersMode);
    EXPECT_EQ(Record().duelWinsP1 + Record().duelWinsP2, 0) << "a new pairing starts a new score";
    EXPECT_FALSE(Record().EndlessMode);
    EXPECT_EQ(Loadout(), (std::vector<std::string>{"Hero3", "Weapon2", "Hero4", "Weapon4"}));
    RunUntilFightStarts();

    Touch("Canvas/PauseButton");
    Touch("Canvas/PausePanel/Content/ToMenu");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    Frame();
    // Back on the bare menu.
    EXPECT_TRUE(Pressable("Canvas/TwoPlayers"));
}

TEST_F(MenuTest, OnePlayerEndlessStartsTheSoloArenaWithTheChosenHero) {
    Launch();
    Touch("Canvas/OnePlayer");
    Touch("Canvas/OnePlayerPanel/Frame/Endless");
    EXPECT_EQ(Text("SelectorSolo/Caption"), Word("Endless"));
    // One step back from hero 0 wraps to the last, Hero7. The solo arena is checked only for the
    // first pair of the loadout, player 1's hero and weapon.
    Touch("Canvas/SelectorSolo/P1Hero/Prev");
    Touch("Canvas/SelectorSolo/P1Weapon/Next");
    RunSeconds(0.3f);
    Touch("Canvas/SelectorSolo/Start");
    ASSERT_TRUE(RunUntilScene("EndlessModeLevelSolo"));
    EXPECT_TRUE(Record().EndlessMode);
    EXPECT_FALSE(Record().TwoPlayersMode);
    EXPECT_EQ(Loadout().at(0), "Hero7");
    EXPECT_EQ(Loadout().at(1), "Weapon1");
}

TEST_F(MenuTest, ContinuePlaysTheCurrentLevelOfEachSubPanel) {
    Launch();
    Record().Levels[1].locked = Record().Levels[2].locked = false;
    // The record counts levels from 0 and the scenes from 1: index 2 is Level3 and index 1 is
    // Level2. The two indexes differ so that a sub-panel reading the other one's index would load
    // the wrong scene.
    Record().curSoloLevel = 2;
    Record().curTwoPlayersLevel = 1;
    // A leftover from an earlier endless game; Continue has to clear it, as the flags checked
    // after the load show.
    Record().EndlessMode = true;
    Touch("Canvas/OnePlayer");
    Touch("Canvas/OnePlayerPanel/Frame/Continue");
    ASSERT_TRUE(RunUntilScene("Level3"));
    EXPECT_FALSE(Record().EndlessMode || Record().TwoPlayersMode || Record().MultiplayerMode);

    ASSERT_TRUE(runtime->Scenes().LoadNow("MainMenu"));
    Frame();
    Touch("Canvas/TwoPlayers");
    Touch("Canvas/TwoPlayersPanel/Frame/Continue");
    ASSERT_TRUE(RunUntilScene("Level2"));
}

// Two people go on with the campaign from their own level: both fighters stand on one side against the
// level's enemies, each steered by its own joystick and keys.
TEST_F(MenuTest, TwoPlayersContinueTheCampaignSideBySideEachWithTheirOwnJoystickAndKeys) {
    Launch();
    for (int i = 0; i < 3; ++i) {
        Record().Levels[i].locked = false;
    }
    // If the two-player panel used the solo index, 0 would load Level1, and the wait for Level3
    // below would fail.
    Record().curSoloLevel = 0;
    Record().curTwoPlayersLevel = 2;
    Touch("Canvas/TwoPlayers");
    Touch("Canvas/TwoPlayersPanel/Frame/Continue");
    ASSERT_TRUE(RunUntilScene("Level3"));
    EXPECT_FALSE(Record().TwoPlayersMode) << "a campaign level keeps the campaign's rules";
    RunUntilFightStarts();

    Game::PlayerController* first = nullptr;
    Game::PlayerController* second = nullptr;
    // Sorts the controllers by their own flag, so the order in which the scene lists them does not
    // matter. A side nobody fills stays null and is caught by the assertion below.
    for (Game::PlayerController* controller : GetScene().FindAll<Game::PlayerController>()) {
        (controller->secondPlayer ? second : first) = controller;
    }
    ASSERT_TRUE(first && second) << "player 2 has no fighter";
    EXPECT_TRUE(second->Object().Root()->ActiveInHierarchy());
    EXPECT_EQ(second->Object().Root()->Tag(), first->Object().Root()->Tag())
        << "the two would hurt each other";
    Engine::SceneObject* stick = nullptr;
    for (Game::PlayerJoystick* joystick : GetScene().FindAll<Game::PlayerJoystick>()) {
        if (joystick->secondPlayer) {
            stick = &joystick->Object();
        }
    }
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->ActiveInHierarchy()) << "player 2's joystick is hidden";

    // Player 2's joystick pushed right by a finger; player 1 goes left on the keyboard.
    const Engine::Canvas* canvas = GetScene().FindFirst<Engine::Canvas>();
    // Touches are given as fractions of the screen, so the middle of the joystick is converted
    // from canvas to pixels and then divided by the screen size. A joystick at x 100 and 200 wide
    // on a screen of 1000 pixels has its centre at (100 + 100) / 1000 = 0.2.
    const Engine::PixelRect pixels = canvas->ToPixels(stick->GetComponent<Engine::RectTransform>()->Rect());
    const Engine::Vector2 centre{(pixels.x + pixels.width / 2) / canvas->ScreenSize().x,
                                 (pixels.y + pixels.height / 2) / canvas->ScreenSize().y};
    const Engine::Vector2 start = second->Object().Position();
    // The finger goes down in a frame of its own, because it has to be on the joystick before it
    // can drag it. Clearing the queue afterwards keeps the press from being sent again together
    // with the move.
    pending_.push_back(
        [centre](Engine::Input& input) { input.Touch(3, Engine::PointerPhase::Down, centre); });
    Frame();
    pending_.clear();
    // The finger moves right by 0.08 of the screen's width at the same height while the "a" key is
    // held. Both inputs run at once, so one leaking into the other fighter would spoil one of the
    // two opposite axis checks.
    pending_.push_back([centre](Engine::Input& input) {
        input.Touch(3, Engine::PointerPhase::Move, {centre.x + 0.08f, centre.y});
        input.Key("a", true);
    });
    RunSeconds(1.0f);
    EXPECT_GT(second->hAxis, 0.5f);
    EXPECT_LT(first->hAxis, -0.5f);
    EXPECT_GT(second->Object().Position().x, start.x + 0.5f) << "player 2 does not move";
    pending_.clear();

    // The level is won by the side, and the two-player campaign goes on from the next level.
    for (Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
        if (fighter->enemy) {
            fighter->SetDead(true);
        }
    }
    // The result panel does not have to be there at once: the loop allows up to 500 frames after
    // the last enemy is dead and ends as soon as Next can be pressed.
    for (int i = 0; i < 500 && !Pressable("ResultPanel/Frame/Next"); ++i) {
        Frame();
    }
    ASSERT_TRUE(Pressable("ResultPanel/Frame/Next"));
    EXPECT_TRUE(Level().IsWin);
    // Level3 is index 2, so the win moves the campaign on to 3, which is Level4. The solo index
    // jumps there too, from the 0 set at the start.
    EXPECT_EQ(Record().curTwoPlayersLevel, 3);
    EXPECT_EQ(Record().curSoloLevel, 3) << "the unlock is the campaign's, whoever plays it";
    Touch("Canvas/ResultPanel/Frame/Next");
    ASSERT_TRUE(RunUntilScene("Level4"));
    RunUntilFightStarts();
    EXPECT_EQ(GetScene().FindAll<Game::PlayerController>().size(), 2u);

    // Leaving for the level list comes back to the two-player list.
    Touch("Canvas/PauseButton");
    Touch("Canvas/PausePanel/Content/SelectLevel");
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    // The menu opens the list by itself here, without a touch, so it is given two frames before
    // the button is looked for.
    Frame();
    Frame();
    EXPECT_TRUE(Pressable("Canvas/Levels2P/Frame/Back"));
}

TEST_F(MenuTest, TheLevelListsOfferExactlyTheUnlockedLevelsAndMarkTheCurrentOne) {
    Launch();
    // Unlocks Level1 to Level4 and leaves Level5 as the first locked one, which the lock checks
    // below rely on. Index 3, made current next, is Level4.
    for (int i = 0; i < 4; ++i) {
        Record().Levels[i].locked = false;
    }
    Record().curSoloLevel = 3;
    // Flagged for one player only: in the one-player list, and neither a button nor a gap in the other.
    Record().Levels[1].twoPlayers = false;
    // The list is built when the menu loads.
    ASSERT_TRUE(runtime->Scenes().LoadNow("MainMenu"));
    Frame();
    Touch("Canvas/OnePlayer");
    Touch("Canvas/OnePlayerPanel/Frame/SelectLevel");
    EXPECT_EQ(PressableLevels("Levels1P"),
              (std::vector<std::string>{"Level1", "Level2", "Level3", "Level4"}));
    const Engine::SceneObject* content =
        GetScene().FindObject("Canvas")->FindChild("Levels1P/Frame/List/Content");
    EXPECT_TRUE(content->FindChild("Level4/Current")->ActiveSelf());
    EXPECT_FALSE(content->FindChild("Level3/Current")->ActiveSelf());
    EXPECT_TRUE(content->FindChild("Level5/Lock")->ActiveSelf());
    EXPECT_FALSE(content->FindChild("Level4/Lock")->ActiveSelf());
    // Every level of the build has its button, locked or not, and its picture drawn from its scene.
    const int levels = runtime->Scenes().SceneCount() - Record().nonLevelScenes;
    // The count is pinned, so adding or removing a level scene means changing this number. The
    // lookups after it check both ends: a button for level 30 and none for 31.
    EXPECT_EQ(levels, 30);
    EXPECT_NE(content->FindChild("Level" + std::to_string(levels)), nullptr);
    EXPECT_EQ(content->FindChild("Level" + std::to_string(levels + 1)), nullptr);
    // The pictures are examined only after a second of frames. For Level1 the lower bound is 4
    // walls plus 2 fighters of 2 shapes, 4 + 2 * 2 = 8.
    RunSeconds(1.0f);
    // Level 1: four walls and two fighters of two shapes each.
    EXPECT_GE(content->FindChild("Level1/Picture")->Children().size(), 8u);
    EXPECT_FALSE(content->FindChild("Level" + std::to_string(levels) + "/Picture")->Children().empty());

    // The back key closes the list, then the sub-panel, then asks the exit question.
    TapKey("escape");
    EXPECT_TRUE(Pressable("OnePlayerPanel/Frame/Continue"));
    TapKey("escape");
    EXPECT_TRUE(Pressable("Canvas/OnePlayer"));
    TapKey("escape");
    EXPECT_TRUE(Pressable("ExitPanel/Frame/Yes"));
    // On the exit question the back key means no: it closes the question and leaves the game in
    // the menu.
    TapKey("escape");
    EXPECT_TRUE(Pressable("Canvas/OnePlayer"));

    Touch("Canvas/TwoPlayers");
    Touch("Canvas/TwoPlayersPanel/Frame/SelectLevel");
    EXPECT_EQ(PressableLevels("Levels2P"), (std::vector<std::string>{"Level1", "Level3", "Level4"}));
    EXPECT_EQ(GetScene().FindObject("Canvas")->FindChild("Levels2P/Frame/List/Content/Level2"), nullptr);
    Touch("Canvas/Levels2P/Frame/List/Content/Level3");
    ASSERT_TRUE(RunUntilScene("Level3"));
}

TEST_F(MenuTest, SettingsSwitchesChangeTheRecordAndTheMusicAtOnceAndSurviveARestart) {
    Launch();
    Touch("Canvas/Settings");
    Touch("Canvas/SettingsPanel/Frame/General/Music/Right");
    EXPECT_FALSE(Record().Music);
    const Engine::MusicSource* music = GetScene().FindFirst<Engine::MusicSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->mute);
    // Music was switched off with the right arrow and sound is switched off with the left one: on
    // a row of two values either direction leads to the other value.
    Touch("Canvas/SettingsPanel/Frame/General/Sound/Left");
    EXPECT_FALSE(Record().Sound);
    // The joystick's rows are on the second page, behind its tab; the first page's rows are out of reach
    // there.
    EXPECT_FALSE(Pressable("Frame/Screen/Joystick/Right"));
    Touch("Canvas/SettingsPanel/Frame/ScreenTab");
    EXPECT_FALSE(Pressable("Frame/General/Music/Right"));
    Touch("Canvas/SettingsPanel/Frame/Screen/Joystick/Right");
    EXPECT_TRUE(Record().joyOnLeft);
    EXPECT_EQ(Text("SettingsPanel/Frame/Screen/Joystick/Value"), Word("Left"));
    Touch("Canvas/SettingsPanel/Frame/GeneralTab");
    // The analytics service keeps the player's no in its own preference.
    EXPECT_EQ(Text("SettingsPanel/Frame/General/Analytics/Value"), Word("On"));
    Touch("Canvas/SettingsPanel/Frame/General/Analytics/Right");
    // The stored value is the opt-out, so it runs against the switch: "1" while the row shows Off,
    // and "0" after it is turned on again.
    EXPECT_EQ(runtime->Prefs().GetString("AnalyticsOptOut"), "1");
    EXPECT_EQ(Text("SettingsPanel/Frame/General/Analytics/Value"), Word("Off"));

    // Saved at once: no back button, straight to a new start.
    Restart();
    Launch();
    EXPECT_FALSE(Record().Music);
    EXPECT_FALSE(Record().Sound);
    EXPECT_TRUE(Record().joyOnLeft);
    EXPECT_TRUE(GetScene().FindFirst<Engine::MusicSource>()->mute);
    Touch("Canvas/Settings");
    EXPECT_EQ(Text("SettingsPanel/Frame/General/Music/Value"), Word("Off"));
    EXPECT_EQ(Text("SettingsPanel/Frame/General/Analytics/Value"), Word("Off"));
    // The count is taken after the restart and before the event is sent by hand, so only that
    // event could change it. A report without an "events" entry reads as 0.
    const int eventsBefore = runtime->GetReport().Section("analytics").value("events", 0);
    GetScene().SendToEvery("LogWhiteStyleEvent");
    EXPECT_EQ(runtime->GetReport().Section("analytics").value("events", 0), eventsBefore) << "opted out";
    Touch("Canvas/SettingsPanel/Frame/General/Analytics/Left");
    EXPECT_EQ(runtime->Prefs().GetString("AnalyticsOptOut"), "0");
    Touch("Canvas/SettingsPanel/Frame/General/Music/Left");
    EXPECT_TRUE(Record().Music);
    EXPECT_FALSE(GetScene().FindFirst<Engine::MusicSource>()->mute);
    // Left on its second page, the panel opens again on its first.
    Touch("Canvas/SettingsPanel/Frame/ScreenTab");
    Touch("Canvas/SettingsPanel/Frame/Back");
    EXPECT_TRUE(Pressable("Canvas/Settings"));
    Touch("Canvas/Settings");
    EXPECT_TRUE(Pressable("Frame/General/Music/Right"));
}

TEST_F(MenuTest, MoreGamesOpensTheStorePageOfTheGameTheSettingsName) {
    std::vector<std::string> opened;
    // Returning true reports the address as opened, and no browser is involved. The handler holds
    // a reference to the local list, which is why it is removed again before the test ends.
    Engine::UrlOpener::SetHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_TRUE(runtime->GetSettings().Override("store.webHost", "store.example.com"));
    ASSERT_TRUE(runtime->GetSettings().Override("store.linkGameId", "com.example.other"));
    Launch();
    Touch("Canvas/MoreGames");
    Engine::UrlOpener::SetHandler({});
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://store.example.com/store/apps/details?id=com.example.other"}));
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(MenuTest, TheStyleActsAtOnceIsSavedAndTheWhiteStyleReachesTheAnalyticsHook) {
    Launch();
    Touch("Canvas/Style");
    // Counted with the panel already open, so the one event expected below belongs to the choice
    // of the white style and not to opening the panel.
    const int eventsBefore = runtime->GetReport().Section("analytics").value("events", 0);
    Touch("Canvas/StylePanel/Frame/White");
    EXPECT_EQ(Record().backgroundStyle, 1);
    EXPECT_EQ(GetScene().FindFirst<Game::BackgroundManager>()->curBackground, 1);
    // The fighters behind the menu change with it: the dark style's white would vanish on the light backdrop.
    for (const Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
        EXPECT_EQ(fighter->colorizeColor, fighter->colorOnWhite);
        // One tinted sprite in each fighter is enough. Sprites that keep another colour do not
        // fail the test, but a fighter whose stored colour changed without reaching any sprite
        // does.
        int tinted = 0;
        for (const Engine::SpriteRenderer* sprite :
             fighter->Object().GetComponentsInChildren<Engine::SpriteRenderer>()) {
            tinted += sprite->color == fighter->colorOnWhite ? 1 : 0;
        }
        EXPECT_GT(tinted, 0) << fighter->Object().Name();
    }
    // The analytics service of the menu scene took the event.
    EXPECT_EQ(runtime->GetReport().Section("analytics").value("events", 0), eventsBefore + 1);
    Touch("Canvas/StylePanel/Frame/Colour");
    // Restarted with the panel still open, so the style must have been saved by the touch itself.
    // The value 2 also shows that the later choice replaced the white style's 1.
    Restart();
    Launch();
    EXPECT_EQ(Record().backgroundStyle, 2);
    EXPECT_EQ(GetScene().FindFirst<Game::BackgroundManager>()->curBackground, 2);
}

TEST_F(MenuTest, TheOnlineModeTakesANicknameWaitsAndStartsAnArenaAgainstAnotherHero) {
    Launch();
    Touch("Canvas/Multiplayer");
    EXPECT_TRUE(Record().MultiplayerMode);
    EXPECT_EQ(Text("SelectorOnline/Caption"), Word("Multiplayer"));
    // The pointer is used again after the panel was closed and reopened. That works because the
    // menu scene is not loaded anew in between; after a reload the field would have to be looked
    // up again.
    auto* field = GetScene()
                      .FindObject("Canvas")
                      ->FindChild("SelectorOnline/Nickname")
                      ->GetComponent<Engine::UIInputField>();
    field->SetText("Al");
    Touch("Canvas/SelectorOnline/Start");
    EXPECT_TRUE(Pressable("SelectorOnline/Start")) << "two letters are refused";

    field->SetText("Ada");
    Touch("Canvas/SelectorOnline/Start");
    EXPECT_FALSE(Pressable("SelectorOnline/Start"));
    EXPECT_TRUE(GetScene().FindObject("Canvas")->FindChild("SelectorOnline/Loading")->ActiveSelf());
    // Back during the wait cancels the match.
    Touch("Canvas/SelectorOnline/Back");
    // Runs long enough for a match still pending to start, so being in the menu afterwards shows
    // that Back cancelled it.
    RunSeconds(11.0f);
    EXPECT_EQ(ActiveScene(), "MainMenu");

    Touch("Canvas/Multiplayer");
    EXPECT_TRUE(Pressable("SelectorOnline/Start"));
    // The field shows the record's nickname again, which no start has set yet.
    EXPECT_EQ(field->text, "");
    field->SetText("Ada");
    Touch("Canvas/SelectorOnline/P1Hero/Next", 5);
    Touch("Canvas/SelectorOnline/Start");
    RunSeconds(1.9f);
    EXPECT_EQ(ActiveScene(), "MainMenu") << "the wait lasts two seconds at least";
    // The upper side of the wait: after the 1.9 seconds in which nothing may start, the arena has
    // up to 420 more frames, and the loop ends with the first frame outside the menu.
    for (int i = 0; i < 420 && ActiveScene() == "MainMenu"; ++i) {
        Frame();
    }
    // The arena is not fixed, so only the start of its scene name is compared. A name without that
    // prefix gives npos and not 0.
    EXPECT_EQ(ActiveScene().rfind("Multiplayer", 0), 0u) << ActiveScene();
    EXPECT_EQ(Record().p1Hero, 5);
    EXPECT_NE(Record().p2Hero, 5);
    EXPECT_EQ(Record().p1nick, "Ada");
    EXPECT_EQ(Record().p2Weapon, Record().p1Weapon);
}

TEST_F(MenuTest, WithoutANetworkTheOnlineModeSaysSoAndOffersNoSecondStart) {
    // Replaces the fixture's override before the launch, and TearDown() clears it like the other
    // one.
    Engine::Reachability::Override(false);
    Launch();
    Touch("Canvas/Multiplayer");
    GetScene()
        .FindObject("Canvas")
        ->FindChild("SelectorOnline/Nickname")
        ->GetComponent<Engine::UIInputField>()
        ->SetText("Player");
    Touch("Canvas/SelectorOnline/Start");
    const Engine::SceneObject* canvas = GetScene().FindObject("Canvas");
    EXPECT_TRUE(canvas->FindChild("SelectorOnline/NoConnection")->ActiveSelf());
    EXPECT_FALSE(canvas->FindChild("SelectorOnline/Loading")->ActiveSelf());
    EXPECT_FALSE(Pressable("SelectorOnline/Start"));
    RunSeconds(11.0f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // Shown again, the panel is ready for another try.
    Touch("Canvas/SelectorOnline/Back");
    Touch("Canvas/Multiplayer");
    EXPECT_TRUE(Pressable("SelectorOnline/Start"));
    EXPECT_FALSE(canvas->FindChild("SelectorOnline/NoConnection")->ActiveSelf());
}

TEST_F(MenuTest, AFightLeftForTheLevelListOrTheOnlineModeReopensItInTheMenu) {
    Launch();
    // Sets by hand what leaving a fight would leave in the record, then loads the menu, since the
    // flags take effect on loading. The two-player flag goes with the two-player list expected
    // below.
    Record().AutoShowLevelsPanel = true;
    Record().TwoPlayersMode = true;
    ASSERT_TRUE(runtime->Scenes().LoadNow("MainMenu"));
    Frame();
    Frame();
    EXPECT_TRUE(Pressable("Canvas/Levels2P/Frame/Back"));
    // Cleared before the second load, so that only the online panel is asked for.
    Record().AutoShowLevelsPanel = false;
    Record().AutoShowMultiplayerPanel = true;
    ASSERT_TRUE(runtime->Scenes().LoadNow("MainMenu"));
    Frame();
    Frame();
    EXPECT_TRUE(Pressable("Canvas/SelectorOnline/Start"));
}

TEST_F(MenuTest, CarouselsWrapBothWaysAndPlayerTwoStepsPastTheHeroOfPlayerOne) {
    Launch();
    Touch("Canvas/TwoPlayers");
    Touch("Canvas/TwoPlayersPanel/Frame/Endless");
    EXPECT_EQ(Text("SelectorDuo/Caption"), Word("Endless"));
    // From 0 one step back gives the last entry, weapon 4 of five and hero 7 of eight. Player 2's
    // six steps forward over five weapons run 1, 2, 3, 4, 0, 1 and end on 1.
    Touch("Canvas/SelectorDuo/P1Weapon/Prev");
    Touch("Canvas/SelectorDuo/P1Hero/Prev");
    // Player 2 from the last hero onto player 1's: one further, past the end to hero 0.
    Touch("Canvas/SelectorDuo/P2Hero/Prev");
    Touch("Canvas/SelectorDuo/P2Weapon/Next", 6);
    RunSeconds(0.3f);
    Touch("Canvas/SelectorDuo/Start");
    ASSERT_TRUE(RunUntilScene("EndlessModeLevelTwoPlayers"));
    EXPECT_EQ(Record().p1Weapon, 4);
    EXPECT_EQ(Record().p1Hero, 7);
    EXPECT_EQ(Record().p2Hero, 0);
    EXPECT_EQ(Record().p2Weapon, 1);
}

TEST_F(MenuTest, TheFightBehindTheMenuGoesOnSilentlyWithoutTouchingTheSaveOrTheTimeScale) {
    Launch();
    const Game::SoundManager& sounds = *Game::SoundManager::Instance();
    // Counts the recorded plays whose clip is one of the hit sounds or the no-damage sound. The
    // recorder may already hold some, so the test compares the count before and after the fight
    // and does not expect zero.
    const auto fightSounds = [&sounds] {
        int count = 0;
        for (const Engine::AudioPlay& play : Engine::Audio::Recorder()->Played()) {
            const bool hit = std::find(sounds.hitSounds.begin(), sounds.hitSounds.end(), play.clip) !=
                             sounds.hitSounds.end();
            count += hit || play.clip == sounds.noDamageSound ? 1 : 0;
        }
        return count;
    };
    const int soundsBefore = fightSounds();
    // Two copies for two kinds of change: the stored text would show a save being written, and the
    // record's own JSON a change that so far exists only in memory.
    const std::string saved = runtime->Prefs().GetString(GameData::SlotKey);
    const nlohmann::ordered_json before = Record().ToStoredJson();
    const float health = [this] {
        float sum = 0.0f;
        for (const Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
            sum += fighter->CurHP;
        }
        return sum;
    }();
    EXPECT_EQ(GetScene().FindAll<Game::StickMan>().size(), 2u);
    // Keeps the lowest total health of all frames, so a hit still counts if health has gone up
    // again by the last frame.
    float lowest = health;
    for (int i = 0; i < 600; ++i) {
        Frame();
        // Checked in every frame, because a slowdown that ends before the loop does would be
        // missed by a single check afterwards.
        EXPECT_EQ(runtime->TimeScale(), 1.0f);
        float sum = 0.0f;
        for (const Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
            sum += fighter->CurHP;
        }
        lowest = std::min(lowest, sum);
    }
    EXPECT_LT(lowest, health) << "the two fighters never hit each other";
    EXPECT_EQ(fightSounds(), soundsBefore) << "the fight behind the menu is heard";
    EXPECT_EQ(runtime->Prefs().GetString(GameData::SlotKey), saved);
    EXPECT_EQ(Record().ToStoredJson(), before);
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u);
}

// The fight behind the menu borrows an arena's walls: none may stand inside the sides of a phone 20:9 wide as
// a grey strip, and none under the title.
TEST_F(MenuTest, TheArenasBehindTheMenuLeaveAWideScreensSidesAndTheTitleClear) {
    Launch();
    const GUI::AttractMode* attract = GetScene().FindFirst<GUI::AttractMode>();
    ASSERT_NE(attract, nullptr);
    ASSERT_GE(attract->arenas.size(), 5u);
    // The menu's camera shows 6 units either side of the middle upright; the title stands 185 to 315 UI
    // units over the middle at 60 units a world unit, about 660 units wide.
    const float halfWidth = 6.0f * 20.0f / 9.0f;
    // In world units the title covers about 3.08 to 5.25 upright and 5.5 to either side, and the
    // half width of the wide screen above is 6 * 20 / 9, about 13.33.
    const float titleLow = 185.0f / 60.0f;
    const float titleHigh = 315.0f / 60.0f;
    const float titleHalfWidth = 330.0f / 60.0f;
    for (const std::string& arena : attract->arenas) {
        // The arenas are read as data from their scene files and not loaded, so the menu scene
        // stays as it is.
        const nlohmann::json scene = Engine::ReadJsonFile(Engine::AssetPaths::Scene(arena));
        for (const nlohmann::json& object : scene["objects"]) {
            if (object.value("tag", "") != "Wall") {
                continue;
            }
            const float x = object["position"][0];
            const float y = object["position"][1];
            // The size is taken from the first component, so a wall must list the component that
            // carries its size first. Position is the centre and size the full extent, hence the
            // halves below.
            const nlohmann::json& size = object["components"][0]["size"];
            const float left = x - size[0].get<float>() / 2.0f;
            const float right = x + size[0].get<float>() / 2.0f;
            const float low = y - size[1].get<float>() / 2.0f;
            const float high = y + size[1].get<float>() / 2.0f;
            const std::string what = arena + " " + object.value("name", "");
            // Only walls at least as tall as the view, 6 units up and 6 down, are held to the
            // sides. One unit wide at x 14, a wall begins at 13.5 and passes; at x 13 it begins at
            // 12.5, inside 13.33, and fails.
            if (high - low >= 12.0f) {
                EXPECT_TRUE(right <= -halfWidth || left >= halfWidth) << what << " shows as a strip";
            }
            // The two boxes overlap only if they do so in both directions. The comparisons are
            // strict, so a wall that merely touches the title's edge passes.
            const bool underTitle =
                right > -titleHalfWidth && left < titleHalfWidth && high > titleLow && low < titleHigh;
            EXPECT_FALSE(underTitle) << what << " lies under the title";
        }
    }
}

// Every button of every menu screen is at least 64 UI units (about 7 mm on a phone) in both directions.
TEST_F(MenuTest, EveryMenuButtonIsLargeEnoughForAFinger) {
    Launch();
    // Each entry is the list of touches that leads from the bare menu to one screen; the empty one
    // is the menu itself. A new screen is checked only once its way is added here.
    const std::vector<std::vector<std::string>> screens = {
        {},
        {"Canvas/OnePlayer"},
        {"Canvas/TwoPlayers"},
        {"Canvas/TwoPlayers", "Canvas/TwoPlayersPanel/Frame/PvP"},
        {"Canvas/OnePlayer", "Canvas/OnePlayerPanel/Frame/Endless"},
        {"Canvas/Multiplayer"},
        {"Canvas/OnePlayer", "Canvas/OnePlayerPanel/Frame/SelectLevel"},
        {"Canvas/Settings"},
        {"Canvas/Style"},
        {"Canvas/Exit"},
    };
    for (const std::vector<std::string>& steps : screens) {
        // Loading the menu again closes whatever the previous entry opened, so each list of
        // touches starts from the same place.
        ASSERT_TRUE(runtime->Scenes().LoadNow("MainMenu"));
        Frame();
        for (const std::string& step : steps) {
            Touch(step);
        }
        const Engine::Canvas* canvas = GetScene().FindFirst<Engine::Canvas>();
        // The report gives rectangles as fractions of the screen, and this is the screen's size in
        // UI units. With 1280 pixels and a scale of 2 it is 640 units wide, so a button from 0.10
        // to 0.25 measures 0.15 * 640 = 96.
        const Engine::Vector2 units = canvas->ScreenSize() / canvas->ScaleFactor();
        int buttons = 0;
        for (const auto& button : Engine::UiReport(GetScene())) {
            const auto& rect = button["rect"];
            const float width = (rect[2].get<float>() - rect[0].get<float>()) * units.x;
            const float height = (rect[3].get<float>() - rect[1].get<float>()) * units.y;
            EXPECT_GE(std::min(width, height), 64.0f) << button["path"];
            ++buttons;
        }
        // Without this a screen that reports no buttons would pass, since the size check would
        // never run.
        EXPECT_GT(buttons, 0) << "after " << steps.size() << " touches";
    }
}

} // namespace
