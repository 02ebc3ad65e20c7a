#pragma once

#include "engine/core/Handle.h"
#include "game/combat/FightState.h"
#include "game/level/LevelReport.h"

#include <vector>

namespace Engine {
class Canvas;
class Scene;
class SceneObject;
} // namespace Engine

namespace Game {

class StickMan;
class PlayerController;
class EnemyAI;
class PlayerJoystick;

// Runs one fight scene: holds the fight frozen until the countdown lets it go, switches the steering of
// every fighter, pauses through the global time scale, and after each death decides whether one side has
// won. A level ends once: a death after the end changes nothing.
class LevelManager : public FightState {
public:
    // The screens above the game are reached by message: "Show" and "Close" go to their components.
    Engine::Handle<Engine::SceneObject> pausePanel;
    Engine::Handle<Engine::SceneObject> resultPanel;
    Engine::Handle<Engine::SceneObject> endTextTemplate;
    int playersAlive = 0;
    int enemiesAlive = 0;
    float curTimeScale = 1.0f;
    bool IsWin = false;
    bool SlowMo = false;
    Engine::Handle<Engine::Canvas> canvas;
    std::vector<Engine::Handle<StickMan>> stickmen;
    std::vector<Engine::Handle<EnemyAI>> enemies;
    std::vector<Engine::Handle<PlayerJoystick>> joysticks;

    // Brings the second person's fighter into a campaign level that two people play, beside player 1; filled
    // in by spawn/ when its components are registered.
    static inline Engine::SceneObject* (*joinCampaignPartner)(Engine::Scene& scene) = nullptr;

    // The scene's fight (FightState::Current) as its manager.
    static LevelManager* Instance();

    // Property setters: reading is the field of the same name.
    void SetActive(bool value);
    void SetPaused(bool value);
    void SetCompleted(bool value);
    void SetSlowMoOn(bool value) override;
    void SetIsWin(bool value);

    void PauseGame();
    void ResumeGame();
    void StopGame(bool isWin);
    void CheckForWin() override;
    void SetControllersStatus(bool Status);

    void OnFirstFrame() override;
    void OnLateFrame(float deltaTime) override;

private:
    void FindFighters();
    void FindControllers();
    void FindJoysticks();
    void HideSecondPlayer(bool twoPlayers);
    static bool InCampaignLevel();
    void CheckSides(bool endless);
    void CheckDuel();
    void End(bool win);
    void ShowEndText();

    // Kept by the run's report, so its last values outlive the scene.
    static LevelReport& Report();
    // Refilled every frame: the fighters the report looks at.
    std::vector<StickMan*> present_;
    bool stopped_ = false;
    // The time scale of a pause is kept once: pausing again must not keep the stopped scale instead.
    bool pauseHeld_ = false;
};

} // namespace Game
