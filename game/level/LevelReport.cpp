#include "game/level/LevelReport.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/fighter/StickMan.h"

#include <algorithm>
#include <cctype>

namespace Game {

int LevelReport::HeroNumber(const std::string& objectName) {
    static const std::string prefix = "Hero";
    if (!objectName.starts_with(prefix)) {
        return -1;
    }
    size_t end = prefix.size();
    while (end < objectName.size() && std::isdigit(static_cast<unsigned char>(objectName[end]))) {
        ++end;
    }
    if (end == prefix.size() || end - prefix.size() > 4) {
        return -1;
    }
    return std::stoi(objectName.substr(prefix.size(), end - prefix.size()));
}

void LevelReport::Enlist(const std::vector<StickMan*>& fighters) {
    for (StickMan* fighter : fighters) {
        const bool known = std::any_of(entries_.begin(), entries_.end(),
                                       [fighter](const Entry& entry) { return entry.fighter == fighter; });
        if (!known) {
            entries_.push_back({fighter, HeroNumber(fighter->Object().Name())});
        }
    }
}

void LevelReport::Refresh(Entry& entry) const {
    if (const StickMan* fighter = entry.fighter.Get()) {
        entry.enemy = fighter->enemy;
        entry.hp = fighter->CurHP;
        entry.maxHP = fighter->maxHP;
        entry.dead = fighter->Dead;
    } else {
        // Removed from the scene: only a dead fighter's body is taken away during a fight.
        entry.dead = true;
    }
}

void LevelReport::Write(bool completed, bool isWin, float time) {
    Engine::Report& report = Engine::Runtime::Current().GetReport();
    report.Section("level") = {{"completed", completed}, {"isWin", isWin}, {"time", time}};
    nlohmann::ordered_json fighters = nlohmann::ordered_json::array();
    for (Entry& entry : entries_) {
        Refresh(entry);
        fighters.push_back({{"hero", entry.hero},
                            {"side", entry.enemy ? "enemy" : "player"},
                            {"hp", entry.hp},
                            {"maxHP", entry.maxHP},
                            {"dead", entry.dead}});
    }
    report.Section("fighters") = std::move(fighters);
}

} // namespace Game
