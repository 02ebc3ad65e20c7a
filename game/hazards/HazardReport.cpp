/*
 * Keeps the count of explosions as a number in the run report itself.
 */
#include "game/hazards/HazardReport.h"

#include "engine/Runtime.h"

namespace Game::HazardReport {

namespace {

constexpr const char* ExplosionsKey = "explosions";

nlohmann::ordered_json& Explosions() {
    nlohmann::ordered_json& section = Engine::Runtime::Current().GetReport().Section(ExplosionsKey);
    // Only a null section becomes 0, so opening it again keeps the count.
    if (section.is_null()) {
        section = 0;
    }
    return section;
}

} // namespace

void Open() {
    Explosions();
}

void CountExplosion() {
    nlohmann::ordered_json& section = Explosions();
    section = section.get<int>() + 1;
}

} // namespace Game::HazardReport
