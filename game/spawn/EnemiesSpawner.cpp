/*
 * Runs the endless mode as a polling loop: CheckWaves waits until the field is empty, and
 * SpawnEnemies then raises the wave number and fills the field. The level's enemiesAlive links the
 * two, since each placed enemy raises it and a new wave needs it back at zero. The report and the
 * wave label are brought up to date at the end of each wave.
 */
#include "game/spawn/EnemiesSpawner.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Words.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/UIText.h"
#include "game/ai/EnemyAI.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"
#include "game/pool/SimplePool.h"
#include "game/progress/GameData.h"
#include "game/spawn/SpawnGrid.h"
#include "game/spawn/TemplateList.h"

#include <string>

namespace Game {

using Engine::SceneObject;
using Engine::Vector2;

void EnemiesSpawner::OnFirstFrame() {
    // The label shows wave 1 already, although curWave stays 0 until the first wave starts.
    ShowWave(1);
    if (LevelManager* level = LevelManager::Instance()) {
        // Cleared before the sequence starts, because CheckWaves takes any other count for a fight
        // still going on.
        level->enemiesAlive = 0;
    }
    report_.Write(curWave);
    if (enemyTemplates.empty()) {
        Engine::Log::Error(DescribeSpawner(*this) + ": enemyTemplates is empty; no wave will come");
        return;
    }
    StartSequence(CheckWaves(), "CheckWaves");
}

// In scaled time, so no wave comes during a pause.
Engine::Sequence EnemiesSpawner::CheckWaves() {
    while (true) {
        const LevelManager* level = LevelManager::Instance();
        if (level && level->enemiesAlive == 0 && level->Active && !spawnInProcess) {
            SpawnEnemies();
        }
        co_await Engine::WaitSeconds(CheckInterval);
    }
}

void EnemiesSpawner::SpawnEnemies() {
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        return;
    }
    spawnInProcess = true;
    // Uses the count before it is raised, so waves 1 to 10 have one enemy and wave 11 is the first
    // with two. The boss test below uses the raised number: wave 10 is one boss, wave 20 two.
    qEnemies = curWave / WavesPerStep + 1;
    ++curWave;
    report_.BeginWave(curWave);
    const bool bossWave = curWave % WavesPerStep == 0;
    // Counts living enemies rather than placements, so a call made while some are still alive only
    // fills up to qEnemies.
    while (level->enemiesAlive < qEnemies) {
        if (!SpawnEnemy(*level, bossWave)) {
            break;
        }
    }
    ShowWave(curWave);
    report_.Write(curWave);
    spawnInProcess = false;
}

// False when the template could not be placed, which ends the wave as it stands.
bool EnemiesSpawner::SpawnEnemy(LevelManager& level, bool bossWave) {
    // Gathered anew for each enemy and before it is spawned: earlier enemies of the same wave are
    // included, but the new one does not measure the distance to itself.
    const std::vector<Vector2> controllers = ControllerPositions();
    spawnPoint = SpawnGrid::PickSpot(controllers);
    const SceneObject* original = ChooseTemplate(bossWave);
    if (!original) {
        return false;
    }
    enemyObj = SimplePool::Spawn(original, spawnPoint, 0.0f);
    // Rebuilt from the scene instead of appended to, so the list holds the enemies found now,
    // without duplicates or leftovers.
    level.enemies.clear();
    for (EnemyAI* enemy : GetScene().FindAll<EnemyAI>()) {
        level.enemies.emplace_back(enemy);
    }
    if (auto* fighter = enemyObj->GetComponent<StickMan>()) {
        // One hit of any strength is enough.
        fighter->maxHP = 1.0f;
        fighter->SetCurhp(1.0f);
        fighter->spawned = true;
    }
    ++level.enemiesAlive;
    report_.AddEnemy(bossWave, SpawnGrid::NearestDistance(spawnPoint, controllers));
    return true;
}

const SceneObject* EnemiesSpawner::ChooseTemplate(bool bossWave) const {
    if (!bossWave) {
        const int index = Engine::Random::Range(0, static_cast<int>(enemyTemplates.size()));
        return TemplateAt(enemyTemplates, index, *this, "enemyTemplates");
    }
    int index = Engine::Random::Range(0, static_cast<int>(bossTemplates.size()));
    // The players' own heroes never come back as bosses.
    const GameData& record = *GameData::Instance();
    // A list index is compared with hero numbers, so the order of bossTemplates matters. With
    // p1Hero at 3, a draw of 3 becomes boss 0, which therefore turns up more often than the
    // others.
    if (index == record.p1Hero || index == record.p2Hero) {
        index = 0;
    }
    return TemplateAt(bossTemplates, index, *this, "bossTemplates");
}

std::vector<Vector2> EnemiesSpawner::ControllerPositions() const {
    std::vector<Vector2> positions;
    for (const EnemyAI* enemy : GetScene().FindAll<EnemyAI>()) {
        positions.push_back(enemy->Object().Position());
    }
    for (const PlayerController* player : GetScene().FindAll<PlayerController>()) {
        positions.push_back(player->Object().Position());
    }
    return positions;
}

void EnemiesSpawner::ShowWave(int wave) {
    if (Engine::UIText* label = enemyNumText.Get()) {
        // Nothing is put between the word and the number, so any space has to come from the word's
        // own text.
        label->text = Engine::Words::Get(WaveKey) + std::to_string(wave);
    }
}

} // namespace Game
