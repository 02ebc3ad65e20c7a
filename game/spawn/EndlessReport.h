#pragma once

#include <nlohmann/json.hpp>

namespace Game {

// The endless mode's section of the run report, `endless`: the waves started so far (`curWave`) and, for
// each wave, its number, how many enemies and how many of them bosses it placed, and how near the nearest
// fighter controller any of them appeared (`minDistance`).
class EndlessReport {
public:
    void BeginWave(int wave);
    void AddEnemy(bool boss, float distanceToNearestController);
    // Writes the section as it stands.
    void Write(int curWave) const;

private:
    nlohmann::ordered_json waves_ = nlohmann::ordered_json::array();
};

} // namespace Game
