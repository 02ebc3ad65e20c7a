#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/spawn/EndlessReport.h"

#include <vector>

namespace Engine {
class SceneObject;
class UIText;
} // namespace Engine

namespace Game {

class LevelManager;

// The endless mode's waves: whenever the fight runs and no enemy is left it places the next wave of one-hit
// enemies on free spots of the field. Every tenth wave brings one more enemy per wave from then on, and
// every tenth wave is made of bosses.
class EnemiesSpawner : public Engine::Component {
public:
    // How often the spawner looks whether the field is empty, in seconds of game time.
    static constexpr float CheckInterval = 0.5f;
    // Waves grow by one enemy, and a boss wave comes, every this many waves.
    static constexpr int WavesPerStep = 10;
    static constexpr const char* WaveKey = "Wave";

    std::vector<Engine::Handle<Engine::SceneObject>> enemyTemplates;
    // A drawn boss whose index is either player's hero number is boss 0 instead.
    std::vector<Engine::Handle<Engine::SceneObject>> bossTemplates;
    Engine::Handle<Engine::UIText> enemyNumText;
    bool spawnInProcess = false;
    Engine::Handle<Engine::SceneObject> enemyObj;
    int qEnemies = 1;
    Engine::Vector2 spawnPoint;
    // Waves started so far; the result screen shows it.
    int curWave = 0;

    // Starts the next wave and places all of its enemies at once.
    void SpawnEnemies();

    void OnFirstFrame() override;

private:
    Engine::Sequence CheckWaves();
    bool SpawnEnemy(LevelManager& level, bool bossWave);
    const Engine::SceneObject* ChooseTemplate(bool bossWave) const;
    std::vector<Engine::Vector2> ControllerPositions() const;
    void ShowWave(int wave);

    EndlessReport report_;
};

} // namespace Game
