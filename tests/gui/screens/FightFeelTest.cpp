#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/camera/Camera2DFollow.h"
#include "game/combat/DamageDealer.h"
#include "game/fighter/StickMan.h"
#include "game/hud/CameraShake.h"
#include "game/hud/HPBarFollow.h"
#include "game/hud/HPIndicator.h"
#include "game/hud/ImpactFlash.h"
#include "game/hud/KnockoutReplay.h"
#include "game/hud/Popup.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "gui/locale/LocalizationManager.h"
#include "tests/support/FightFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::GameData;
using Game::LevelManager;

// The feel of a fight through the real scenes: the comfort switch, the shake and flash, the knock-out replay,
// the first-time steering hint and the hit texts, driven by touches at the rectangles of the report.
class FightFeelTest : public TestSupport::FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        Engine::Reachability::Override(true);
    }
    void TearDown() override {
        Engine::InputAxes::ClearAllScripted();
        Engine::Reachability::Override(std::nullopt);
        FightFixture::TearDown();
    }

    std::string Word(const std::string& key) { return LocalizationManager::Instance()->GetWord(key); }
    Engine::SceneObject& Find(const std::string& path) {
        Engine::SceneObject* found = GetScene().FindObject("Canvas")->FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    void Launch() {
        ASSERT_TRUE(runtime->Scenes().LoadNow("Splash"));
        ASSERT_TRUE(RunUntilScene("MainMenu", 1.0f));
        Frame();
    }
    const nlohmann::ordered_json& ReplayReport() { return runtime->GetReport().Sections()["replay"]; }
    Engine::SceneObject& Camera() { return Game::Camera2DFollow::Find()->Object(); }
};

TEST_F(FightFeelTest, TheComfortSwitchIsSavedAtOnceAndSilencesShakeAndFlash) {
    Launch();
    EXPECT_TRUE(Record().screenEffects) << "effects are on for a new player";
    Touch("Canvas/Settings");
    EXPECT_EQ(Find("SettingsPanel/Frame/General/Effects/Value").GetComponent<Engine::UIText>()->text,
              Word("On"));
    Touch("Canvas/SettingsPanel/Frame/General/Effects/Right");
    EXPECT_FALSE(Record().screenEffects);

    Restart();
    Launch();
    EXPECT_FALSE(Record().screenEffects);
    Touch("Canvas/Settings");
    EXPECT_EQ(Find("SettingsPanel/Frame/General/Effects/Value").GetComponent<Engine::UIText>()->text,
              Word("Off"));
    Touch("Canvas/SettingsPanel/Frame/Back");

    StartFight("Level1");
    Game::CameraShake::Kick(1.0f);
    Game::ImpactFlash::Flash(1.0f);
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_EQ(Game::CameraShake::Instance()->Offset(), Engine::Vector2{});
        EXPECT_EQ(Game::ImpactFlash::Instance()->alpha, 0.0f);
    }
}

// Beside it, slow motion: on every touch for a new player, then only on hits, then never, then back, each
// saved at once and worded in the player's language.
TEST_F(FightFeelTest, TheSlowMotionChoiceCyclesAndIsSavedAtOnce) {
    Launch();
    EXPECT_EQ(Record().slowMotion, 0);
    Touch("Canvas/Settings");
    const auto shown = [this] {
        return Find("SettingsPanel/Frame/General/SlowMotion/Value").GetComponent<Engine::UIText>()->text;
    };
    EXPECT_EQ(shown(), Word("SlowMotionAlways"));
    Touch("Canvas/SettingsPanel/Frame/General/SlowMotion/Right");
    EXPECT_EQ(shown(), Word("SlowMotionHits"));
    EXPECT_EQ(Record().slowMotion, 1);

    Restart();
    Launch();
    EXPECT_EQ(Record().slowMotion, 1) << "saved at once";
    Touch("Canvas/Settings");
    Touch("Canvas/SettingsPanel/Frame/General/SlowMotion/Right");
    EXPECT_EQ(shown(), Word("Off"));
    EXPECT_EQ(Record().slowMotion, 2);
    Touch("Canvas/SettingsPanel/Frame/General/SlowMotion/Right");
    EXPECT_EQ(Record().slowMotion, 0);
    Touch("Canvas/SettingsPanel/Frame/General/SlowMotion/Left");
    Touch("Canvas/SettingsPanel/Frame/Back");
    EXPECT_EQ(Record().slowMotion, 2);
}

// The same fight twice, shaken and not: the battle camera frames alike in both, so the shake only ever sits
// on top of the framing, and it settles within a second.
TEST_F(FightFeelTest, TheShakeSitsOnTopOfTheFramingAndSettles) {
    struct Run {
        std::vector<Engine::Vector2> framed;
        float largestOffset = 0.0f;
        float brightestFlash = 0.0f;
        Engine::Vector2 lastOffset;
    };
    std::vector<Run> runs;
    for (const bool effects : {true, false}) {
        Restart();
        Record().screenEffects = effects;
        StartFight("Level1");
        RunSeconds(0.5f);
        Game::CameraShake::Kick(1.0f);
        Game::ImpactFlash::Flash(1.0f);
        Run run;
        for (int i = 0; i < 60; ++i) {
            Frame();
            const Engine::Vector2 offset = Game::CameraShake::Instance()->Offset();
            run.framed.push_back(Camera().Position() - offset);
            run.largestOffset = std::max(run.largestOffset, offset.Length());
            run.brightestFlash = std::max(run.brightestFlash, Game::ImpactFlash::Instance()->alpha);
            run.lastOffset = offset;
        }
        runs.push_back(run);
    }
    EXPECT_GT(runs[0].largestOffset, 0.1f);
    EXPECT_GT(runs[0].brightestFlash, 0.1f);
    EXPECT_EQ(runs[0].lastOffset, Engine::Vector2{}) << "the shake settles";
    EXPECT_EQ(runs[1].largestOffset, 0.0f);
    EXPECT_EQ(runs[1].brightestFlash, 0.0f);
    for (size_t i = 0; i < runs[0].framed.size(); ++i) {
        EXPECT_NEAR(runs[0].framed[i].x, runs[1].framed[i].x, 1e-3f) << "frame " << i;
        EXPECT_NEAR(runs[0].framed[i].y, runs[1].framed[i].y, 1e-3f) << "frame " << i;
    }
}

TEST_F(FightFeelTest, TheReplayShowsTheKnockoutSlowedDownAndHandsBackTheResultAsItWas) {
    StartFight("Level1");
    RunSeconds(2.0f);
    EndFight(true);
    ASSERT_TRUE(Pressable("Canvas/ResultPanel/Frame/Replay"));
    EXPECT_TRUE(ReplayReport()["available"]);
    EXPECT_EQ(runtime->TimeScale(), 1.0f);

    Touch("Canvas/ResultPanel/Frame/Replay");
    EXPECT_TRUE(ReplayReport()["playing"]);
    EXPECT_EQ(runtime->TimeScale(), 0.0f) << "the fight stands still under the replay";
    EXPECT_FALSE(Pressable("Frame/Restart")) << "the panel steps aside";
    EXPECT_TRUE(Find("Replay/Caption").ActiveSelf());
    int frames = 1;
    while (ReplayReport()["playing"] && frames < 1000) {
        Frame();
        ++frames;
    }
    ASSERT_FALSE(ReplayReport()["playing"]);
    const int steps = ReplayReport()["stepsShown"];
    // A second and more of the fight, shown over more than five seconds: the time stop would have come by
    // now if the replay counted as the result's time.
    EXPECT_GE(steps, 60);
    EXPECT_NEAR(frames * FrameTime, steps * 0.02f / 0.3f, 0.1f);
    EXPECT_EQ(ReplayReport()["plays"], 1);
    EXPECT_EQ(runtime->TimeScale(), 1.0f);
    EXPECT_FALSE(Find("Replay/Caption").ActiveSelf());
    EXPECT_TRUE(Pressable("Frame/Restart"));
    EXPECT_TRUE(Pressable("Canvas/ResultPanel/Frame/Replay")) << "it may be watched again";
    // The result's own time stop comes five seconds of game time after the panel opened.
    RunSeconds(5.0f);
    EXPECT_EQ(runtime->TimeScale(), 0.0f);

    // Once time has stopped, the replay leaves every body and the camera exactly where they were.
    const uint64_t poses = runtime->Physics().PoseHash();
    const Engine::Vector2 camera = Camera().Position();
    Touch("Canvas/ResultPanel/Frame/Replay");
    EXPECT_TRUE(ReplayReport()["playing"]);
    EXPECT_NE(runtime->Physics().PoseHash(), poses) << "the parts stand where they stood before the blow";
    EXPECT_NE(Camera().Position(), camera) << "the camera looks at the blow";
    RunSeconds(static_cast<float>(steps) * 0.02f / 0.3f + 0.2f);
    EXPECT_FALSE(ReplayReport()["playing"]);
    EXPECT_EQ(runtime->TimeScale(), 0.0f);
    EXPECT_EQ(runtime->Physics().PoseHash(), poses);
    EXPECT_EQ(Camera().Position(), camera);
}

// Over the replay the bars stand as they stood at the replayed moment, and go back to the end once it is
// over.
TEST_F(FightFeelTest, TheBarsOverTheReplayShowTheHealthOfTheReplayedMoment) {
    StartFight("Level1");
    RunSeconds(1.0f);
    Game::StickMan* enemy = nullptr;
    for (Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
        enemy = fighter->enemy ? fighter : enemy;
    }
    ASSERT_TRUE(enemy && enemy->_hpIndicator);
    const Game::HPIndicator* bar = dynamic_cast<const Game::HPIndicator*>(enemy->_hpIndicator.Get());
    ASSERT_TRUE(bar);
    // Halved 0.3 s before the knock-out, which the replay shows from 1.2 s before.
    enemy->SetCurhp(enemy->maxHP * 0.5f);
    RunSeconds(0.3f);
    enemy->SetCurhp(0.0f);
    for (int i = 0; i < 500 && !Pressable("Canvas/ResultPanel/Frame/Replay"); ++i) {
        Frame();
    }
    ASSERT_TRUE(Pressable("Canvas/ResultPanel/Frame/Replay"));
    EXPECT_EQ(bar->HPValue, 0.0f);

    Touch("Canvas/ResultPanel/Frame/Replay");
    ASSERT_TRUE(ReplayReport()["playing"]);
    EXPECT_GT(bar->HPValue, 0.5f) << "the replay opens before the first blow";
    bool halved = false;
    float lowest = 1.0f;
    while (ReplayReport()["playing"]) {
        Frame();
        const float shown = bar->HPValue;
        halved = halved || (shown > 0.0f && shown <= 0.5f);
        lowest = std::min(lowest, shown);
    }
    EXPECT_TRUE(halved) << "the bar passes through the first blow";
    EXPECT_EQ(lowest, 0.0f) << "and is emptied by the knock-out";
    EXPECT_EQ(bar->HPValue, 0.0f);
}

// Two people on one device tell their fighters apart by a "P1" or "P2" over each bar: in a duel, in the
// two-player campaign and in endless for two; one player alone gets none, and neither does a match between
// two devices, whose bars carry the players' names where the tag would stand.
TEST_F(FightFeelTest, WhenTwoPeopleShareTheDeviceEachBarSaysWhoseFighterItIs) {
    struct Case {
        const char* scene;
        bool duel;
        bool campaign;
        bool endless;
        std::vector<std::string> tags;
    };
    const std::vector<Case> cases = {
        {"PlayerVsPlayer", true, false, false, {"P1", "P2"}},
        {"Level3", false, true, false, {"P1", "P2"}},
        {"EndlessModeLevelTwoPlayers", true, false, true, {"P1", "P2"}},
        {"Level3", false, false, false, {}},
        {"Multiplayer3", true, false, false, {}},
    };
    for (const Case& each : cases) {
        Restart();
        Record().TwoPlayersMode = each.duel;
        Record().TwoPlayersCampaign = each.campaign;
        Record().EndlessMode = each.endless;
        ASSERT_TRUE(runtime->Scenes().LoadNow(each.scene));
        RunSeconds(0.2f);
        std::vector<std::string> tags;
        for (const Game::HPBarFollow* bar : GetScene().FindAll<Game::HPBarFollow>()) {
            const Engine::SceneObject* tag = bar->Object().FindChild(Game::HPBarFollow::PlayerTagName);
            if (tag) {
                const Game::StickMan* fighter = GetScene().FindFirst<Game::StickMan>();
                for (const Game::StickMan* candidate : GetScene().FindAll<Game::StickMan>()) {
                    fighter = candidate->_hpIndicator.Get() == bar->Object().GetComponent<Game::HPIndicator>()
                                  ? candidate
                                  : fighter;
                }
                EXPECT_EQ(tag->GetComponent<Engine::UIText>()->color, fighter->colorizeColor) << each.scene;
                tags.push_back(tag->GetComponent<Engine::UIText>()->text);
            }
        }
        std::sort(tags.begin(), tags.end());
        EXPECT_EQ(tags, each.tags) << each.scene;
    }
}

TEST_F(FightFeelTest, TheSteeringHintShowsUntilTheFirstSteerAndThenNeverAgain) {
    // Straight into a fight with no touch: the desktop's keys.
    StartFight("Level1");
    RunSeconds(1.0f);
    EXPECT_TRUE(Find("ControlHint").ActiveSelf());
    EXPECT_EQ(Find("ControlHint").GetComponent<Engine::UIText>()->text, Word("HintKeys"));

    // A phone opening a fight straight from a link has seen no touch yet, but its screen is one.
    Restart();
    Engine::Input::Global().SetTouchScreen(true);
    StartFight("Level1");
    const std::string onPhone = Find("ControlHint").GetComponent<Engine::UIText>()->text;
    Engine::Input::Global().SetTouchScreen(false);
    EXPECT_EQ(onPhone, Word("HintDrag"));

    // Not steered yet, so the next start shows it again; through the menus by touch it speaks of dragging.
    Restart();
    Launch();
    Touch("Canvas/Settings");
    Touch("Canvas/SettingsPanel/Frame/Back");
    StartFight("Level1");
    EXPECT_TRUE(Find("ControlHint").ActiveSelf());
    EXPECT_EQ(Find("ControlHint").GetComponent<Engine::UIText>()->text, Word("HintDrag"));
    Engine::InputAxes::SetScripted("P1Horizontal", 1.0f);
    RunSeconds(0.2f);
    EXPECT_FALSE(Find("ControlHint").ActiveSelf());
    EXPECT_TRUE(Record().controlHintShown);

    Restart();
    StartFight("Level1");
    EXPECT_FALSE(Find("ControlHint").ActiveSelf());
}

// Texts of hits close together stand one above the other; all of them, and every bar, sit in the layer over
// the world and under the banner and the panels, on the fight's own canvas even when the fight was reached
// through the menus, whose cross-promotion canvas stays and draws over every screen.
TEST_F(FightFeelTest, HitTextsStackApartOverTheWorldAndUnderTheBanner) {
    Launch();
    StartFight("Level1");
    EXPECT_EQ(&Level().canvas->Object(), GetScene().FindObject("Canvas")) << "the banner's canvas";
    Game::DamageDealer* dealer = nullptr;
    for (Game::DamageDealer* candidate : GetScene().FindAll<Game::DamageDealer>()) {
        if (candidate->hitTextTemplate) {
            dealer = candidate;
        }
    }
    ASSERT_NE(dealer, nullptr);
    const Engine::Vector2 point = Camera().Position();
    for (int i = 0; i < 3; ++i) {
        dealer->ShowHitText(point, "Head Punch");
    }
    dealer->ShowHitText(point + Engine::Vector2{5.0f, 0.0f}, "Leg Kick");
    Frame();
    std::vector<Game::Popup*> texts = GetScene().FindAll<Game::Popup>();
    ASSERT_EQ(texts.size(), 4u);
    // Texts kept from earlier hits come out in any order: the far one is told by its words.
    std::stable_partition(texts.begin(), texts.end(),
                          [](const Game::Popup* text) { return text->popupString != "Leg Kick"; });
    Engine::SceneObject& layer = Find("WorldLabels");
    const float lineHeight =
        texts[0]->r_tform->sizeDelta.y * GetScene().FindFirst<Engine::Canvas>()->ScaleFactor();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->Object().Parent(), &layer);
        for (size_t j = 0; j < i && i < 3; ++j) {
            EXPECT_GE(std::abs(texts[i]->yPos - texts[j]->yPos), lineHeight * 0.99f) << i << " over " << j;
        }
    }
    EXPECT_EQ(texts[3]->stackOffset, 0.0f) << "a text far from the others stays at its hit";
    for (Game::HPBarFollow* bar : GetScene().FindAll<Game::HPBarFollow>()) {
        EXPECT_EQ(bar->Object().Parent(), &layer);
    }

    EndFight(true);
    const std::vector<Engine::SceneObject*>& order = GetScene().FindObject("Canvas")->Children();
    const auto at = [&order](const Engine::SceneObject* object) {
        return std::find(order.begin(), order.end(), object) - order.begin();
    };
    EXPECT_LT(at(&layer), at(&Find("ResultPanel")));
    EXPECT_LT(at(&layer), at(&Find("ControlHint")));
}

// A fighter turned upside down before the fight starts (no gravity, no steering yet) keeps its bar over its
// highest part, not across its body.
TEST_F(FightFeelTest, AFlippedFightersBarStandsOverItsHighestPart) {
    ASSERT_TRUE(runtime->Scenes().LoadNow("Level1"));
    RunSeconds(0.2f);
    Game::HPBarFollow* bar = GetScene().FindFirst<Game::HPBarFollow>();
    ASSERT_NE(bar, nullptr);
    Game::StickMan* fighter = bar->fighter->GetComponent<Game::StickMan>();
    ASSERT_NE(fighter, nullptr);
    const Engine::Vector2 centre = fighter->Object().Position();
    std::vector<Engine::RigidBody*> parts = fighter->Object().GetComponentsInChildren<Engine::RigidBody>();
    for (Engine::RigidBody* part : parts) {
        part->TeleportTo({centre * 2.0f - part->Position(), part->Rotation() + 180.0f});
    }
    RunSeconds(0.1f);
    float highest = -1e9f;
    for (const Engine::RigidBody* part : parts) {
        highest = std::max(highest, part->Position().y);
    }
    const Engine::Canvas& canvas = *GetScene().FindFirst<Engine::Canvas>();
    const Engine::UiRect& rect = bar->Object().GetComponent<Engine::RectTransform>()->Rect();
    const Engine::Vector2 barPixel = canvas.ToPixels((rect.min + rect.max) * 0.5f);
    const float barY = Engine::Camera::Main()->ScreenToWorld(barPixel).y;
    EXPECT_GT(barY, highest + 0.5f * bar->offset.y);
}

} // namespace
