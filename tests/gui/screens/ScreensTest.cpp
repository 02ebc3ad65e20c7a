/*
 * Plays fights in the game's scenes and checks what the canvas shows, which buttons can be pressed
 * and what the record and the preferences hold afterwards. A mode or style is written to Record()
 * before StartFight opens the scene that is to use it, and it stays set for later fights of the
 * same test until it is changed back. Fights are ended by EndFight, by a blow through a
 * DamageReceiver, by SetDead or by sudden death, and the result panel is read after that. Labels
 * are read through InCanvas and TextOf, and expected words come from the localization.
 */
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/combat/DamageReceiver.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/hud/Timer.h"
#include "game/level/LevelManager.h"
#include "game/level/SuddenDeath.h"
#include "game/progress/GameData.h"
#include "game/spawn/EnemiesSpawner.h"
#include "gui/locale/LocalizationManager.h"
#include "tests/support/FightFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Game::GameData;
using Game::LevelManager;

// Real fight scenes of the build, driven the way a player drives them: keys, and touches at the rectangles
// the report gives for the buttons that can be pressed now.
class ScreensTest : public TestSupport::FightFixture {
protected:
    std::string ResultText() {
        return GetScene()
            .FindObject("Canvas")
            ->FindChild("ResultPanel/Frame/ResultText")
            ->GetComponent<Engine::UIText>()
            ->text;
    }
    // The record as last written to the preferences, in its stored text form. Record() is the copy
    // in memory, so comparing this text before and after a step shows whether that step saved
    // anything.
    std::string StoredSlot() { return runtime->Prefs().GetString(GameData::SlotKey); }
    // The path starts below the canvas, so "PauseButton" here is "Canvas/PauseButton" for Touch.
    // Hidden objects are found as well, which is why tests can ask the result for ActiveSelf().
    Engine::SceneObject& InCanvas(const std::string& path) {
        Engine::SceneObject* found = GetScene().FindObject("Canvas")->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The object at the path must carry a UIText itself; for a button's words that means naming
    // its Label child.
    const Engine::UIText& TextOf(const std::string& path) {
        return *InCanvas(path).GetComponent<Engine::UIText>();
    }
    // Expected texts go through the same lookup as the game's words, so the checks do not depend
    // on the language that is set.
    std::string Word(const std::string& key) { return LocalizationManager::Instance()->GetWord(key); }
    // Whether two labels of the canvas share any of the screen.
    bool Overlap(const std::string& a, const std::string& b) {
        // The shared area must have both width and height: labels that merely touch along an edge
        // have a common rectangle of zero width or height and do not count as overlapping.
        const Engine::UiRect both = InCanvas(a).GetComponent<Engine::RectTransform>()->Rect().Intersect(
            InCanvas(b).GetComponent<Engine::RectTransform>()->Rect());
        return both.Size().x > 0.0f && both.Size().y > 0.0f;
    }
};

// The text colour of each style, as the style panel shows it: white on the dark style, black on the others.
const Engine::Color StyleText[] = {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};

TEST_F(ScreensTest, TheLevelAndWaveLabelsCanBeReadInEveryStyleAndClearTheTopRow) {
    // The style is both the value stored in the record and the index into StyleText: 0 expects
    // white text, 1 and 2 expect black. Each style is tried in a campaign fight and in an endless
    // one, because the level and wave labels are checked in different modes.
    for (int style = 0; style <= 2; ++style) {
        Record().backgroundStyle = style;
        Record().EndlessMode = false;
        StartFight("Level1");
        const std::string word = LocalizationManager::Instance()->GetWord("Level");
        EXPECT_EQ(TextOf("LevelLabel").text, word + " 1") << "the level's own number, as the list shows it";
        EXPECT_EQ(TextOf("LevelLabel").color, StyleText[style]) << style;
        for (const char* other : {"TimerLabel", "TimerLabel/Timer", "ControlHint", "Boosters"}) {
            EXPECT_FALSE(Overlap("LevelLabel", other)) << other;
        }

        Record().EndlessMode = true;
        StartFight("EndlessModeLevelSolo");
        EXPECT_FALSE(InCanvas("LevelLabel").ActiveSelf()) << "endless is no campaign level";
        EXPECT_EQ(TextOf("WaveLabel").color, StyleText[style]) << style;
        for (const char* other : {"TimerLabel", "ControlHint", "PauseButton"}) {
            EXPECT_FALSE(Overlap("WaveLabel", other)) << other;
        }
    }
    // The loop ends with endless mode on, in which the level label is hidden, so it must be
    // switched off before a campaign label can be checked again.
    Record().EndlessMode = false;
    StartFight("Level30");
    EXPECT_EQ(TextOf("LevelLabel").text, LocalizationManager::Instance()->GetWord("Level") + " 30");
}

TEST_F(ScreensTest, TheBackKeyTwicePausesOnceAndResumeKeepsARunningSlowMotion) {
    StartFight("Level1");
    // Stands for a slow motion running when the pause comes. The first key stores 0.35 in
    // curTimeScale and stops time; if the second key paused again, it would store the 0 of the
    // stopped fight, and Resume would leave the fight standing still.
    runtime->SetTimeScale(0.35f);
    TapKey("escape");
    TapKey("back");
    EXPECT_TRUE(Level().Paused);
    EXPECT_EQ(runtime->TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Level().curTimeScale, 0.35f);
    // The pause screen is shown and usable at time scale 0.
    Touch("Canvas/PausePanel/Content/Resume");
    EXPECT_FALSE(Level().Paused);
    EXPECT_FLOAT_EQ(runtime->TimeScale(), 0.35f);
    EXPECT_FALSE(Pressable("PausePanel"));
    EXPECT_TRUE(Pressable("Canvas/PauseButton"));
}

TEST_F(ScreensTest, ThePauseScreenOffersTheLevelListInTheCampaignAndTheMenuElsewhere) {
    StartFight("Level1");
    Touch("Canvas/PauseButton");
    EXPECT_TRUE(Pressable("Content/SelectLevel"));
    EXPECT_FALSE(Pressable("Content/ToMenu"));
    Touch("Canvas/PausePanel/Content/Exit");
    EXPECT_TRUE(Pressable("ExitPanel/Frame/Yes"));

    Record().EndlessMode = true;
    StartFight("EndlessModeLevelSolo");
    Touch("Canvas/PauseButton");
    EXPECT_FALSE(Pressable("Content/SelectLevel"));
    Touch("Canvas/PausePanel/Content/ToMenu");
    // The pause had set the time scale to 0. It must be 1 again right after the touch, while the
    // change to the menu is still to come within the next 0.8 s.
    EXPECT_EQ(runtime->TimeScale(), 1.0f);
    RunSeconds(0.8f);
    EXPECT_EQ(runtime->Scenes().ActiveSceneName(), "MainMenu");
}

TEST_F(ScreensTest, AFirstWinUnlocksTheNextLevelWithABoosterOnEveryThirdAndARepeatedWinSavesNothing) {
    // Only the sum of the two stocks is compared further down, since the booster won may be of
    // either kind.
    const int heal = Record().healBoosters;
    const int weapon = Record().weaponBoosters;
    StartFight("Level2");
    EndFight(true);
    // Levels counts from zero while scene names count from one: Levels[2] is the entry of Level3,
    // unlocked by winning Level2.
    EXPECT_FALSE(Record().Levels[2].locked);
    EXPECT_EQ(Record().curSoloLevel, 2);
    EXPECT_EQ(Record().healBoosters + Record().weaponBoosters, heal + weapon);
    EXPECT_TRUE(Pressable("Frame/Next"));
    EXPECT_TRUE(Pressable("Frame/SelectLevel"));
    EXPECT_FALSE(Pressable("Frame/ToMenu"));
    EXPECT_EQ(ResultText(), LocalizationManager::Instance()->GetWord("Win"));
    EXPECT_EQ(TextOf("ResultPanel/Frame/Reward").text, Word("LevelUnlocked"));

    StartFight("Level3");
    EndFight(true);
    EXPECT_FALSE(Record().Levels[3].locked);
    EXPECT_EQ(Record().curSoloLevel, 3);
    EXPECT_EQ(Record().healBoosters + Record().weaponBoosters, heal + weapon + 1);
    // The booster earned is announced, the one that the stock gained.
    const std::string earned = Record().healBoosters > heal ? Word("HealEarned") : Word("WeaponEarned");
    EXPECT_EQ(TextOf("ResultPanel/Frame/Reward").text, Word("LevelUnlocked") + "  " + earned);

    // Changed in memory only: a save would write it.
    const std::string saved = StoredSlot();
    Record().p1nick = "NotSaved";
    StartFight("Level3");
    EndFight(true);
    EXPECT_EQ(StoredSlot(), saved);
    EXPECT_EQ(Record().curSoloLevel, 3);
    EXPECT_FALSE(InCanvas("ResultPanel/Frame/Reward").ActiveSelf()) << "a repeated win brings nothing";
}

TEST_F(ScreensTest, TheLastLevelOffersTheListAndALossOnlyTheMenu) {
    const std::vector<std::string>& scenes = runtime->Scenes().BuildList();
    // The record holds one entry per campaign scene of the build list, the last one included.
    ASSERT_EQ(scenes.back(), "Level30");
    // Has to hold before going on, because the checks below take Levels.back() to be the entry of
    // the last scene in the build list.
    ASSERT_EQ(Record().Levels.size(), scenes.size() - static_cast<size_t>(Record().nonLevelScenes));
    // The win before the last opens the last level.
    StartFight(scenes[scenes.size() - 2]);
    EndFight(true);
    EXPECT_FALSE(Record().Levels.back().locked);
    EXPECT_TRUE(Pressable("Frame/Next"));

    StartFight(scenes.back());
    EndFight(true);
    EXPECT_FALSE(Pressable("Frame/Next"));
    EXPECT_TRUE(Pressable("Frame/SelectLevel"));

    StartFight("Level1");
    EndFight(false);
    EXPECT_EQ(ResultText(), LocalizationManager::Instance()->GetWord("Fail"));
    EXPECT_TRUE(Pressable("Frame/ToMenu"));
    EXPECT_FALSE(Pressable("Frame/Next"));
    EXPECT_FALSE(Pressable("Frame/SelectLevel"));
}

TEST_F(ScreensTest, AnEndlessDeathNamesTheWaveReachedAndTheBestWaveKeptApartFromTheRecord) {
    Record().EndlessMode = true;
    StartFight("EndlessModeLevelSolo");
    // The wave is set by hand so that the fight can end at wave 7 without playing the six before
    // it.
    GetScene().FindFirst<Game::EnemiesSpawner>()->curWave = 7;
    EndFight(false);
    EXPECT_EQ(ResultText(), LocalizationManager::Instance()->GetWord("Result") + "7");
    EXPECT_EQ(TextOf("ResultPanel/Frame/Reward").text, Word("NewBestWave") + "7");
    EXPECT_EQ(runtime->Prefs().GetString("EndlessBestWave"), "7");

    StartFight("EndlessModeLevelSolo");
    // Falls short of the best wave on purpose: the result names 5, while the best shown and the
    // best stored both stay at 7.
    GetScene().FindFirst<Game::EnemiesSpawner>()->curWave = 5;
    EndFight(false);
    EXPECT_EQ(ResultText(), LocalizationManager::Instance()->GetWord("Result") + "5");
    EXPECT_EQ(TextOf("ResultPanel/Frame/Reward").text, Word("BestWave") + "7");
    EXPECT_EQ(runtime->Prefs().GetString("EndlessBestWave"), "7");
    EXPECT_TRUE(runtime->Prefs().GetString("EndlessBestWaveTwoPlayers").empty())
        << "two players keep their own";
    // The best wave has its own preference key. None of the keys that make up the stored record
    // may contain "Wave", so the two stay apart.
    for (const std::string& key : GameData::StoredKeys()) {
        EXPECT_EQ(key.find("Wave"), std::string::npos) << key;
    }
}

// The result says how the fight went: its time, what each side lost, the blow that ended it, with the replay
// inside the frame; in a duel, where both sides are people, only the time and the blow.
TEST_F(ScreensTest, TheResultShowsTheFightsTimeDamageAndDecidingBlowWithTheReplayInsideTheFrame) {
    StartFight("Level1");
    RunSeconds(1.0f);
    Game::StickMan* player = nullptr;
    Game::StickMan* enemy = nullptr;
    for (Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
        (fighter->enemy ? enemy : player) = fighter;
    }
    ASSERT_TRUE(player && enemy);
    const float playerBefore = player->curhp();
    player->Object().GetComponentInChildren<Game::DamageReceiver>()->ReceiveDamage(20.0f, "Leg Kick");
    // A blow far beyond the enemy's health: only what it had counts as dealt.
    const float enemyBefore = enemy->curhp();
    enemy->Object().GetComponentInChildren<Game::DamageReceiver>()->ReceiveDamage(enemyBefore + 100.0f,
                                                                                  "Head Punch");
    // Read straight after the deciding blow, before the frames spent waiting for the panel. The
    // result must show this moment, not the time at which the panel opened.
    const float time = GetScene().FindFirst<Game::Timer>()->time;
    // The wait is bounded, so a panel that never opens fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 500 && !Pressable("ResultPanel"); ++i) {
        Frame();
    }
    ASSERT_TRUE(Pressable("ResultPanel"));
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(time));
    EXPECT_EQ(TextOf("ResultPanel/Frame/Stats/Time/Value").text, seconds + Word("Seconds"));
    // Dealt and Decider differ on purpose. With an enemy at 100 health the blow is 200: Dealt
    // shows the 100 that could be taken away, Decider shows the full 200.
    EXPECT_EQ(TextOf("ResultPanel/Frame/Stats/Dealt/Value").text,
              std::to_string(static_cast<int>(enemyBefore)));
    // Worked out from the health the player really lost, not from the 20 passed to ReceiveDamage.
    EXPECT_EQ(TextOf("ResultPanel/Frame/Stats/Taken/Value").text,
              std::to_string(static_cast<int>(playerBefore - player->curhp())));
    EXPECT_EQ(TextOf("ResultPanel/Frame/Stats/Decider/Value").text,
              "Head Punch  " + std::to_string(static_cast<int>(enemyBefore + 100.0f)));
    ASSERT_TRUE(Pressable("ResultPanel/Frame/Replay")) << "the knock-out was recorded";
    const Engine::UiRect frame = InCanvas("ResultPanel/Frame").GetComponent<Engine::RectTransform>()->Rect();
    const Engine::UiRect replay =
        InCanvas("ResultPanel/Frame/Replay").GetComponent<Engine::RectTransform>()->Rect();
    // The common part of two rectangles equals the second one only when the second lies wholly
    // within the first.
    EXPECT_EQ(frame.Intersect(replay), replay) << "the replay button stands inside the frame";
    for (const char* button : {"Restart", "SelectLevel", "Next"}) {
        EXPECT_FALSE(Overlap("ResultPanel/Frame/Replay", std::string("ResultPanel/Frame/") + button))
            << button;
    }
    EXPECT_FALSE(Overlap("ResultPanel/Frame/Stats", "ResultPanel/Frame/Replay"));
    // The frame's border is drawn 20 units deep: the figures' names must not sit on it.
    const Engine::UiRect stats =
        InCanvas("ResultPanel/Frame/Stats").GetComponent<Engine::RectTransform>()->Rect();
    // With the border 20 units deep, a distance of 40 leaves another 20 units free between border
    // and figures.
    EXPECT_GE(stats.min.x - frame.min.x, 40.0f) << "the figures keep clear of the frame's left edge";

    Record().TwoPlayersMode = true;
    StartFight("PlayerVsPlayer");
    EndFight(false);
    EXPECT_TRUE(InCanvas("ResultPanel/Frame/Stats/Time").ActiveSelf());
    EXPECT_FALSE(InCanvas("ResultPanel/Frame/Stats/Dealt").ActiveSelf());
    EXPECT_FALSE(InCanvas("ResultPanel/Frame/Stats/Taken").ActiveSelf());
    EXPECT_FALSE(InCanvas("ResultPanel/Frame/Stats/Decider").ActiveSelf()) << "no blow ended this one";
}

// The duel of two people on one device: each rematch keeps the score, which the result shows as "1 - 0";
// the campaign's result has neither score nor rematch.
TEST_F(ScreensTest, DuelsKeepTheirScoreAcrossRematches) {
    Record().TwoPlayersMode = true;
    StartFight("PlayerVsPlayer");
    // Fells the first or second player by the controller's secondPlayer flag, then waits for the
    // result. The controller may sit on a part of the fighter, so the StickMan is taken from the
    // root object. The lambda returns nothing because ASSERT_TRUE can only be used where the
    // return type is void.
    const auto knockOut = [this](bool secondPlayer) {
        for (Game::PlayerController* player : GetScene().FindAll<Game::PlayerController>()) {
            if (player->secondPlayer == secondPlayer) {
                player->Object().Root()->GetComponent<Game::StickMan>()->SetDead(true);
            }
        }
        for (int i = 0; i < 500 && !Pressable("ResultPanel"); ++i) {
            Frame();
        }
        ASSERT_TRUE(Pressable("ResultPanel"));
    };
    struct Round {
        bool secondPlayerFalls;
        const char* outcome;
        const char* score;
    };
    // The score reads first player, then second. The second player falls: 1 - 0; then the first
    // falls twice: 1 - 1 and 1 - 2.
    const Round rounds[] = {
        {true, "Player1Wins", "1 - 0"}, {false, "Player2Wins", "1 - 1"}, {false, "Player2Wins", "1 - 2"}};
    for (const Round& round : rounds) {
        knockOut(round.secondPlayerFalls);
        EXPECT_EQ(ResultText(), Word(round.outcome));
        EXPECT_TRUE(InCanvas("ResultPanel/Frame/Stats/Score").ActiveSelf());
        EXPECT_EQ(TextOf("ResultPanel/Frame/Stats/Score/Value").text, round.score);
        EXPECT_EQ(TextOf("ResultPanel/Frame/Restart/Label").text, Word("Rematch"));
        Touch("Canvas/ResultPanel/Frame/Restart");
        RunSeconds(0.8f);
        // Starts the duel scene for the next round. The score has to outlast this as well, or the
        // second round would show "0 - 1" instead of "1 - 1".
        StartFight("PlayerVsPlayer");
    }

    Record().TwoPlayersMode = false;
    StartFight("Level1");
    EndFight(true);
    EXPECT_FALSE(InCanvas("ResultPanel/Frame/Stats/Score").ActiveSelf());
    EXPECT_EQ(TextOf("ResultPanel/Frame/Restart/Label").text, Word("Restart"));
}

// Two people who never touch their controls still see their duel end: a minute of running fight without
// anyone losing health, and the arena throws the two at each other until one falls. A hit starts the minute
// again.
TEST_F(ScreensTest, ADuelOfTwoIdlePlayersEndsAMinuteAfterTheLastHit) {
    Record().TwoPlayersMode = true;
    StartFight("PlayerVsPlayer");
    // Both references belong to the scene just started and hold only while it stays loaded, so
    // this test starts no other fight.
    const Game::Timer& timer = *GetScene().FindFirst<Game::Timer>();
    const Game::SuddenDeath& suddenDeath = *GetScene().FindFirst<Game::SuddenDeath>();
    // Waits by the fight's own timer, not by a count of frames, and gives up waiting once the
    // fight is completed.
    const auto runTo = [&](float seconds) {
        while (timer.time < seconds && !Level().Completed) {
            Frame();
        }
    };
    runTo(30.0f);
    Game::StickMan* second = nullptr;
    for (Game::PlayerController* player : GetScene().FindAll<Game::PlayerController>()) {
        second = player->secondPlayer ? player->Object().Root()->GetComponent<Game::StickMan>() : second;
    }
    ASSERT_NE(second, nullptr);
    // Losing a single point of health at 30 s counts as a hit and moves the end of the quiet
    // minute from 60 s to 90 s. The checks at 89.5 s and 90.5 s stand on either side of it.
    second->SetCurhp(second->curhp() - 1.0f);
    runTo(89.5f);
    EXPECT_FALSE(suddenDeath.Closing());
    EXPECT_FALSE(InCanvas("SuddenDeathCaption").ActiveSelf());
    runTo(90.5f);
    EXPECT_TRUE(suddenDeath.Closing()) << "a minute after the last hit";
    EXPECT_TRUE(InCanvas("SuddenDeathCaption").ActiveSelf());
    EXPECT_EQ(TextOf("SuddenDeathCaption").text, Word("SuddenDeath"));
    // Allows sudden death a minute from 90 s; runTo returns earlier if one of the two falls before
    // that.
    runTo(150.0f);
    EXPECT_TRUE(Level().Completed) << "still no winner a minute into sudden death";
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_FALSE(InCanvas("SuddenDeathCaption").ActiveSelf());
}

TEST_F(ScreensTest, FiveSecondsAfterTheResultTimeStopsAndAButtonStillLeadsToItsScene) {
    StartFight("Level1");
    EndFight(true);
    // A little more than five seconds, so that the stop has surely come by the check.
    RunSeconds(5.2f);
    EXPECT_EQ(runtime->TimeScale(), 0.0f);
    // Every body of the scene stands where it stood.
    const uint64_t poses = runtime->Physics().PoseHash();
    // Frames go on running while the time scale is 0, and the hash of the poses shows that none of
    // them moved a body.
    RunSeconds(1.0f);
    EXPECT_EQ(runtime->Physics().PoseHash(), poses);

    // The button must work, and the change of scene must finish, although time was standing still
    // when it was touched.
    Touch("Canvas/ResultPanel/Frame/Next");
    RunSeconds(1.1f);
    EXPECT_EQ(runtime->Scenes().ActiveSceneName(), "Level2");
}

} // namespace
