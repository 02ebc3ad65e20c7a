/*
 * Collects one JSON object per wave and copies the list into the run report when Write is called.
 * BeginWave must come before AddEnemy, which updates the newest wave and ignores enemies reported
 * before any wave exists.
 */
#include "game/spawn/EndlessReport.h"

#include "engine/Runtime.h"

#include <cmath>

namespace Game {

void EndlessReport::BeginWave(int wave) {
    waves_.push_back({{"wave", wave}, {"enemies", 0}, {"bosses", 0}, {"minDistance", nullptr}});
}

// minDistance stays null until a finite distance arrives, then keeps the smallest: 5, infinity and
// 3 leave 3. The null test comes first because a null cannot be read as a float.
void EndlessReport::AddEnemy(bool boss, float distanceToNearestController) {
    if (waves_.empty()) {
        return;
    }
    nlohmann::ordered_json& wave = waves_.back();
    wave["enemies"] = wave["enemies"].get<int>() + 1;
    wave["bosses"] = wave["bosses"].get<int>() + (boss ? 1 : 0);
    // With no controller on the field there is no distance to give; JSON has no infinity.
    if (std::isfinite(distanceToNearestController) &&
        (wave["minDistance"].is_null() || distanceToNearestController < wave["minDistance"].get<float>())) {
        wave["minDistance"] = distanceToNearestController;
    }
}

void EndlessReport::Write(int curWave) const {
    Engine::Runtime::Current().GetReport().Section("endless") = {{"curWave", curWave}, {"waves", waves_}};
}

} // namespace Game
