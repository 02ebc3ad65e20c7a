/*
 * Carries a fight from its frozen start to the end banner. The first frame gathers canvas,
 * joysticks and fighters with gravity and steering off, and SetActive(true) sets both going.
 * CheckForWin recounts the scene, and a decision passes through End to StopGame, which asks for
 * the ad, hides the joysticks and puts up the banner. Active gates the steering, Completed shuts
 * out later checks, and the global time scale carries pauses. Apart from this, every late frame
 * feeds the run's report.
 */
#include "game/level/LevelManager.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/EnemyAI.h"
#include "game/control/PlayerController.h"
#include "game/control/PlayerJoystick.h"
#include "game/fighter/StickMan.h"
#include "game/level/AdRequests.h"
#include "game/level/FightClock.h"
#include "game/level/HudLayers.h"
#include "game/progress/GameData.h"

namespace Game {

using Engine::Runtime;

namespace {

const Engine::Vector2 FightGravity{0.0f, -9.81f};
constexpr float GravityEpsilon = 0.00001f;

// Refilled in place: each slow motion gathers the controllers again, and a steady fight must not allocate.
template <class T> void FindAllIn(const Engine::Scene& scene, std::vector<Engine::Handle<T>>& found) {
    static std::vector<T*> components;
    scene.FindAll(components);
    found.assign(components.begin(), components.end());
}

// A slow motion switches every controller off and on again: the controllers' kept fighters make it cast
// nothing.
template <class Controller> bool FighterDead(Controller& controller) {
    const StickMan* fighter = controller.Fighter();
    return fighter && fighter->Dead;
}

} // namespace

LevelManager* LevelManager::Instance() {
    // The cast gives null when there is no current fight or it is of another kind, so callers
    // check the result.
    return dynamic_cast<LevelManager*>(FightState::Current());
}

LevelReport& LevelManager::Report() {
    return Runtime::Current().GetReport().Part<LevelReport>();
}

void LevelManager::OnFirstFrame() {
    canvas = HudLayers::SceneCanvas(GetScene());
    // Has to come before HideSecondPlayer, which walks the gathered joysticks.
    FindJoysticks();
    // Without gravity the bodies do not fall during the countdown; SetActive(true) brings it back.
    Runtime::Current().Physics().SetGravity({0.0f, 0.0f});
    const GameData& record = *GameData::Instance();
    // The partner joins before the hiding and gathering below, so it is switched on and counted
    // like a fighter the scene came with.
    if (record.TwoPeoplePlay() && !record.TwoPlayersMode && InCampaignLevel() && joinCampaignPartner) {
        joinCampaignPartner(GetScene());
    }
    HideSecondPlayer(record.TwoPeoplePlay());
    // Gathered after the hiding, so a hidden second fighter is no part of the fight.
    FindFighters();
    // Begin wipes the report of the previous level, so the fighters can only be enlisted after it.
    Report().Begin();
    GetScene().FindAll(present_);
    Report().Enlist(present_);
    SetActive(false);
    Paused = false;
    Runtime::Current().SetTimeScale(curTimeScale);
    Completed = false;
}

bool LevelManager::InCampaignLevel() {
    // With nonLevelScenes at 3, scenes 0 to 2 are no levels and scene 3 is the first.
    return Runtime::Current().Scenes().ActiveSceneIndex() >= GameData::Instance()->nonLevelScenes;
}

void LevelManager::OnLateFrame(float /*deltaTime*/) {
    LevelReport& report = Report();
    // Fighters may arrive in mid-fight, so the scene is searched anew; Enlist skips those it
    // already follows.
    GetScene().FindAll(present_);
    report.Enlist(present_);
    const FightClock* clock = GetScene().FindFirst<FightClock>();
    report.Track(Completed, IsWin, clock ? clock->time : 0.0f);
}

void LevelManager::HideSecondPlayer(bool twoPlayers) {
    for (const Engine::Handle<PlayerJoystick>& joystick : joysticks) {
        if (joystick && joystick->secondPlayer) {
            joystick->Object().SetActive(twoPlayers);
        }
    }
    for (PlayerController* controller : GetScene().FindAll<PlayerController>()) {
        if (controller->secondPlayer) {
            // The root is switched, so the whole fighter goes or comes back and not just the
            // object holding the controller.
            controller->Object().Root()->SetActive(twoPlayers);
        }
    }
}

void LevelManager::FindFighters() {
    FindAllIn(GetScene(), stickmen);
}

void LevelManager::FindControllers() {
    FindAllIn(GetScene(), players);
    FindAllIn(GetScene(), enemies);
}

void LevelManager::FindJoysticks() {
    FindAllIn(GetScene(), joysticks);
}

void LevelManager::SetActive(bool value) {
    Active = value;
    SetControllersStatus(value);
    // Only a gravity of practically zero is replaced: activating again leaves any other value in
    // force as it is.
    if (value && Runtime::Current().Physics().Gravity().Length() < GravityEpsilon) {
        Runtime::Current().Physics().SetGravity(FightGravity);
    }
}

void LevelManager::SetPaused(bool value) {
    Paused = value;
    if (value) {
        PauseGame();
    } else {
        ResumeGame();
    }
}

void LevelManager::SetCompleted(bool value) {
    Completed = value;
    if (value) {
        StopGame(IsWin);
    }
}

void LevelManager::SetSlowMoOn(bool value) {
    SlowMo = value;
    // Steering is off while the slow motion lasts. After the end Active is false, so a slow motion
    // running out then changes the flag but does not hand steering back.
    if (Active) {
        SetControllersStatus(!value);
    }
}

void LevelManager::SetIsWin(bool value) {
    IsWin = value;
}

void LevelManager::PauseGame() {
    // A pause during a slow motion at 0.5 keeps 0.5, and ResumeGame returns to that rather than to
    // full speed.
    if (!pauseHeld_) {
        curTimeScale = Runtime::Current().TimeScale();
        pauseHeld_ = true;
    }
    Runtime::Current().SetTimeScale(0.0f);
    if (pausePanel) {
        pausePanel->SendMessage("Show");
    }
    // The cross-promotion panel lives in the services layer above the game.
    if (GetScene().SendToEvery("showCrossPromotionNow") == 0) {
        Engine::Log::Info("No cross-promotion service: nothing is shown beside the pause panel");
    }
}

void LevelManager::ResumeGame() {
    pauseHeld_ = false;
    // With no pause before it, this applies the last kept scale, at first the one the level
    // started with.
    Runtime::Current().SetTimeScale(curTimeScale);
}

void LevelManager::SetControllersStatus(bool Status) {
    FindControllers();
    for (const Engine::Handle<PlayerController>& player : players) {
        // A pooled fighter handed back during the fight leaves an empty handle.
        if (player) {
            player->SetEnabled(Status);
        }
    }
    for (const Engine::Handle<EnemyAI>& enemy : enemies) {
        // A dead fighter's steering stays off for good.
        if (enemy && !(Status && FighterDead(*enemy))) {
            enemy->SetEnabled(Status);
        }
    }
}

void LevelManager::CheckForWin() {
    // A level ends once: a fighter dying after the end (thrown, cut, blown up) changes nothing.
    if (Completed) {
        return;
    }
    // Both counts start from zero at each check, since CheckSides adds to them; a duel leaves them
    // at zero.
    playersAlive = enemiesAlive = 0;
    FindFighters();
    FindControllers();
    const GameData& record = *GameData::Instance();
    // Endless mode outranks the two-player flag: with both set, the fight is judged by sides and
    // not as a duel.
    if (!record.TwoPlayersMode || record.EndlessMode) {
        CheckSides(record.EndlessMode);
    } else {
        CheckDuel();
    }
}

void LevelManager::CheckSides(bool endless) {
    for (const Engine::Handle<StickMan>& fighter : stickmen) {
        if (!fighter->Dead) {
            ++(fighter->enemy ? enemiesAlive : playersAlive);
        }
    }
    // The players' side is looked at first, so when the last fighters of both sides are dead in
    // the same check the level is lost. In endless mode an empty enemy side ends nothing.
    if (playersAlive == 0) {
        End(false);
    } else if (enemiesAlive == 0 && !endless) {
        End(true);
    }
}

void LevelManager::CheckDuel() {
    // Both fighters found dead in one check: the first controller in order decides, once.
    for (const Engine::Handle<PlayerController>& player : players) {
        if (player && FighterDead(*player)) {
            GameData& record = *GameData::Instance();
            // The dead fighter's opponent scores. If the second player is dead, duelWinsP1 goes up
            // and the level ends as a win, since IsWin means player 1 won.
            ++(player->secondPlayer ? record.duelWinsP1 : record.duelWinsP2);
            End(player->secondPlayer);
            return;
        }
    }
}

void LevelManager::End(bool win) {
    // Both flags are set before the stop, so a check made from within it returns at once and the
    // banner finds the outcome when it picks its words.
    Completed = true;
    IsWin = win;
    StopGame(win);
    SetActive(false);
}

void LevelManager::StopGame(bool /*isWin*/) {
    // End and SetCompleted(true) both lead here; the flag keeps the ad request and the banner to
    // one per level.
    if (stopped_) {
        return;
    }
    stopped_ = true;
    AdRequests::BetweenScreens();
    for (const Engine::Handle<PlayerJoystick>& joystick : joysticks) {
        if (joystick) {
            joystick->Object().SetActive(false);
        }
    }
    ShowEndText();
}

void LevelManager::ShowEndText() {
    if (!endTextTemplate || !canvas) {
        // Without a banner to open it, the result panel opens at once so the level still ends visibly.
        Engine::Log::Warning("The level has no end text or canvas; the result panel opens at once");
        if (resultPanel) {
            resultPanel->SendMessage("Show");
        }
        return;
    }
    Engine::SceneObject* text = Runtime::Current().Instantiate(*endTextTemplate, &canvas->Object());
    if (auto* rect = text->GetComponent<Engine::RectTransform>()) {
        // Puts the banner on its anchor, wherever the template stood.
        rect->anchoredPosition = {0.0f, 0.0f};
    }
}

} // namespace Game
