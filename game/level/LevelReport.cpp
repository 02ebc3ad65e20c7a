#include "game/level/LevelReport.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/CombatReport.h"
#include "game/combat/FightScale.h"
#include "game/fighter/StickMan.h"

#include <algorithm>
#include <cctype>

namespace Game {

namespace {

// Sets a value in place: a key already there keeps its storage, so an unchanged shape allocates nothing.
template <class V> void Put(nlohmann::ordered_json& object, const char* key, const V& value) {
    object[key] = value;
}

// A text is replaced only when it changed: building the new one would allocate.
void PutText(nlohmann::ordered_json& object, const char* key, const char* text) {
    nlohmann::ordered_json& value = object[key];
    if (!value.is_string() || value.get_ref<const std::string&>() != text) {
        value = text;
    }
}

} // namespace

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

float LevelReport::UprightShare(const StickMan& fighter) {
    return fighter.steeredSteps > 0
               ? static_cast<float>(fighter.uprightSteps) / static_cast<float>(fighter.steeredSteps)
               : -1.0f;
}

// Only fighters still in the scene can come again, so only their entries are searched.
void LevelReport::Enlist(const std::vector<StickMan*>& fighters) {
    std::erase_if(live_, [this](size_t index) {
        if (entries_[index].fighter) {
            return false;
        }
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

bool LevelReport::Refresh(Entry& entry) const {
    const Entry before = entry;
    if (const StickMan* fighter = entry.fighter.Get()) {
        entry.enemy = fighter->enemy;
        entry.hp = fighter->CurHP;
        entry.maxHP = fighter->maxHP;
        entry.dead = fighter->Dead;
        entry.upright = UprightShare(*fighter);
    } else {
        // Removed from the scene: only a dead fighter's body is taken away during a fight.
        entry.dead = true;
    }
    return entry.enemy != before.enemy || entry.hp != before.hp || entry.maxHP != before.maxHP ||
           entry.dead != before.dead || entry.upright != before.upright;
}

void LevelReport::WritePhysics(nlohmann::ordered_json& section) {
    const Engine::PhysicsStats stats = Engine::Runtime::Current().Physics().Stats();
    if (!section.is_object()) {
        section = nlohmann::ordered_json::object();
    } else if (stats.maxBodySpeed == written_.maxBodySpeed && stats.contactsPeak == written_.contactsPeak &&
               longestStall_ == writtenStall_ && !uprightChanged_) {
        return;
    }
    written_ = stats;
    writtenStall_ = longestStall_;
    uprightChanged_ = false;
    Put(section, "maxBodySpeed", stats.maxBodySpeed);
    Put(section, "contactsPeak", stats.contactsPeak);
    // The lowest share of any steered human fighter: the figure a person would notice.
    float upright = -1.0f;
    for (const Entry& entry : entries_) {
        if (!entry.enemy && entry.upright >= 0.0f) {
            upright = upright < 0.0f ? entry.upright : std::min(upright, entry.upright);
        }
    }
    if (upright >= 0.0f) {
        Put(section, "uprightShare", upright);
    } else {
        Put(section, "uprightShare", nullptr);
    }
    Put(section, "longestStall", longestStall_);
    Put(section, "speedCap", FightScale::MaxSpeed);
    Put(section, "knockBackSpeed", FightScale::KnockBackSpeed);
}

void LevelReport::TrackStall(bool completed, float time) {
    if (completed) {
        return;
    }
    const int contacts = CombatReport::OpponentContacts();
    if (contacts != contactsSeen_ || time < lastContact_) {
        contactsSeen_ = contacts;
        lastContact_ = time;
    }
    longestStall_ = std::max(longestStall_, time - lastContact_);
}

void LevelReport::WriteEntry(nlohmann::ordered_json& item, const Entry& entry) {
    Put(item, "hero", entry.hero);
    PutText(item, "side", entry.enemy ? "enemy" : "player");
    Put(item, "hp", entry.hp);
    Put(item, "maxHP", entry.maxHP);
    Put(item, "dead", entry.dead);
    if (!entry.enemy && entry.upright >= 0.0f) {
        Put(item, "uprightShare", entry.upright);
        uprightChanged_ = true;
    }
}

void LevelReport::Write(bool completed, bool isWin, float time) {
    TrackStall(completed, time);
    Engine::Report& report = Engine::Runtime::Current().GetReport();
    nlohmann::ordered_json& level = report.Section("level");
    if (!level.is_object()) {
        level = nlohmann::ordered_json::object();
    }
    Put(level, "completed", completed);
    Put(level, "isWin", isWin);
    Put(level, "time", time);

    nlohmann::ordered_json& fighters = report.Section("fighters");
    if (!fighters.is_array() || fighters.size() > entries_.size()) {
        fighters = nlohmann::ordered_json::array();
    }
    // Fighters enlisted since the last write get their entry now; most frames bring none.
    for (size_t i = fighters.size(); i < entries_.size(); ++i) {
        Refresh(entries_[i]);
        fighters.push_back(nlohmann::ordered_json::object());
        WriteEntry(fighters[i], entries_[i]);
    }
    // Most frames change no fighter: only a hit, a death or a steered step does.
    for (const std::vector<size_t>* changing : {&live_, &leaving_}) {
        for (const size_t index : *changing) {
            if (Refresh(entries_[index])) {
                WriteEntry(fighters[index], entries_[index]);
            }
        }
    }
    leaving_.clear();
    WritePhysics(report.Section("physics"));
}

} // namespace Game
