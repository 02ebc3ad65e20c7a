/*
 * Keeps two counters in sections of the run report; the JSON number there is the only copy, so
 * counting reads it, adds one and writes it back.
 */
#include "game/weapons/WeaponReport.h"

#include "engine/Runtime.h"

namespace Game::WeaponReport {

namespace {

constexpr const char* DropsKey = "weaponDrops";
constexpr const char* GrabsKey = "weaponGrabs";

nlohmann::ordered_json& Count(const char* key) {
    nlohmann::ordered_json& count = Engine::Runtime::Current().GetReport().Section(key);
    // A section that holds no number yet starts at zero; an existing count is kept.
    if (!count.is_number()) {
        count = 0;
    }
    return count;
}

void Add(const char* key) {
    nlohmann::ordered_json& count = Count(key);
    count = count.get<int>() + 1;
}

} // namespace

void Open() {
    Count(DropsKey);
    Count(GrabsKey);
}

void CountDrop() {
    Add(DropsKey);
}

void CountGrab() {
    Add(GrabsKey);
}

} // namespace Game::WeaponReport
