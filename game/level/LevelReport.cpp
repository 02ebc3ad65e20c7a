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

// Only fighters still in the scene can come again, so only their entries are searched: an endless run
// enlists hundreds of fighters over time, and the cost of a frame must not grow with them.
void LevelReport::Enlist(const std::vector<StickMan*>& fighters) {
    std::erase_if(live_, [this](size_t index) {
        if (entries_[index].fighter) {
            return false;
        }
        // Written once more, as a fighter whose body has left the scene.
        leaving_.push_back(index);
        return true;
    });
    for (StickMan* fighter : fighters) {
        const bool known = std::any_of(live_.begin(), live_.end(), [this, fighter](size_t index) {
            return entries_[index].fighter == fighter;
        });
        if (!known) {
            live_.push_back(entries_.size());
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

// Every frame: only the entries of fighters still in the scene change, so only theirs are written again.
void LevelReport::Write(bool completed, bool isWin, float time) {
    Engine::Report& report = Engine::Runtime::Current().GetReport();
    report.Section("level") = {{"completed", completed}, {"isWin", isWin}, {"time", time}};
    nlohmann::ordered_json& fighters = report.Section("fighters");
    if (!fighters.is_array() || fighters.size() != written_) {
        fighters = nlohmann::ordered_json::array();
        written_ = 0;
    }
    const auto toJson = [](const Entry& entry) {
        return nlohmann::ordered_json{{"hero", entry.hero},
                                      {"side", entry.enemy ? "enemy" : "player"},
                                      {"hp", entry.hp},
                                      {"maxHP", entry.maxHP},
                                      {"dead", entry.dead}};
    };
    for (; written_ < entries_.size(); ++written_) {
        Refresh(entries_[written_]);
        fighters.push_back(toJson(entries_[written_]));
    }
    for (const std::vector<size_t>* changing : {&live_, &leaving_}) {
        for (const size_t index : *changing) {
            Refresh(entries_[index]);
            fighters[index] = toJson(entries_[index]);
        }
    }
    leaving_.clear();
}

} // namespace Game
