/*
 * Ties text names to members of the fight's components, so the strings, not the C++ identifiers,
 * are what scene data and messages by name depend on when a member is renamed.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/level/SuddenDeath.h"

namespace Game {

void RegisterLevelComponents(Engine::ComponentRegistry& registry) {
    // Counts and outcome flags stay out, being worked out during the fight; curTimeScale is in,
    // and OnFirstFrame applies it as the starting speed.
    registry.Describe<LevelManager>("LevelManager")
        .Field("pausePanel", &LevelManager::pausePanel)
        .Field("resultPanel", &LevelManager::resultPanel)
        .Field("endTextTemplate", &LevelManager::endTextTemplate)
        .Field("curTimeScale", &LevelManager::curTimeScale)
        .Operation("PauseGame", &LevelManager::PauseGame)
        .Operation("ResumeGame", &LevelManager::ResumeGame)
        .Operation("CheckForWin", &LevelManager::CheckForWin);
    registry.Describe<SuddenDeath>("SuddenDeath")
        .Field("stallSeconds", &SuddenDeath::stallSeconds)
        .Field("shoveEvery", &SuddenDeath::shoveEvery)
        .Field("shoveSpeed", &SuddenDeath::shoveSpeed)
        .Field("shoveGrowth", &SuddenDeath::shoveGrowth)
        .Field("shoveLift", &SuddenDeath::shoveLift)
        .Field("caption", &SuddenDeath::caption);
}

} // namespace Game
