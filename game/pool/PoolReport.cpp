#include "game/pool/PoolReport.h"

#include "engine/Runtime.h"

namespace Game::PoolReport {

namespace {

constexpr const char* SpawnsKey = "poolSpawns";
constexpr const char* ReusesKey = "poolReuses";

void Add(const char* key, int amount) {
    nlohmann::ordered_json& count = Engine::Runtime::Current().GetReport().Section(key);
    count = (count.is_number() ? count.get<int>() : 0) + amount;
}

} // namespace

void CountSpawn(bool reused) {
    Add(SpawnsKey, 1);
    // Written with the spawn count, so a run without reuse says 0 rather than nothing.
    Add(ReusesKey, reused ? 1 : 0);
}

} // namespace Game::PoolReport
