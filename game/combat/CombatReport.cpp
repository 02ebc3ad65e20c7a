#include "game/combat/CombatReport.h"

#include "engine/Runtime.h"

#include <cmath>
#include <string>

namespace Game::CombatReport {

namespace {

nlohmann::ordered_json& Section(const char* key, nlohmann::ordered_json empty) {
    nlohmann::ordered_json& section = Engine::Runtime::Current().GetReport().Section(key);
    if (section.is_null()) {
        section = std::move(empty);
    }
    return section;
}

void Count(const char* key) {
    nlohmann::ordered_json& section = Section(key, 0);
    section = section.get<int>() + 1;
}

} // namespace

void Open() {
    Section("hits", nlohmann::ordered_json::array());
    Section("blocked", 0);
    Section("slowMos", 0);
    Section("opponentTouches", 0);
}

void RecordHit(const Hit& hit) {
    Engine::Runtime::Current().GetReport().Append(
        "hits", {{"t", std::round(Engine::Runtime::Current().GetTime().gameTime * 1000.0) / 1000.0},
                 {"dealer", hit.dealer},
                 {"part", hit.part},
                 {"damage", hit.damage},
                 {"text", hit.text},
                 {"by", hit.by},
                 {"weapon", hit.weapon}});
}

void CountBlocked() {
    Count("blocked");
}

void CountSlowMo() {
    Count("slowMos");
}

void CountOpponentContact() {
    Count("opponentTouches");
}

int OpponentContacts() {
    const nlohmann::ordered_json& section = Engine::Runtime::Current().GetReport().Section("opponentTouches");
    return section.is_number() ? section.get<int>() : 0;
}

} // namespace Game::CombatReport
