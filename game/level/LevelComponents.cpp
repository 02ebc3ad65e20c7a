/*
 * Binds text names to LevelManager's fields and methods in one chained description. The names are
 * separate literals, so renaming a C++ member leaves its registered name unchanged until the
 * string is edited too.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"

namespace Game {

void RegisterLevelComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<LevelManager>("LevelManager")
        .Field("pausePanel", &LevelManager::pausePanel)
        .Field("resultPanel", &LevelManager::resultPanel)
        .Field("endTextTemplate", &LevelManager::endTextTemplate)
        .Field("curTimeScale", &LevelManager::curTimeScale)
        .Operation("PauseGame", &LevelManager::PauseGame)
        .Operation("ResumeGame", &LevelManager::ResumeGame)
        .Operation("CheckForWin", &LevelManager::CheckForWin);
}

} // namespace Game
