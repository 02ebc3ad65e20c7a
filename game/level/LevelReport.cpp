#include "game/level/LevelReport.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/CombatReport.h"
#include "game/combat/FightScale.h"
#include "game/fighter/StickMan.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Game {

// Reads the digits right after the prefix and ignores what follows: "Hero12(Clone)" gives 12,
// "Hero" and "MyHero3" give -1.
int LevelReport::HeroNumber(const std::string& objectName) {
    static const std::string prefix = "Hero";
    if (!objectName.starts_with(prefix)) {
        return -1;
    }
    size_t end = prefix.size();
    while (end < objectName.size() && std::isdigit(static_cast<unsigned char>(objectName[end]))) {
        ++end;
    }
    // At most four digits pass, so std::stoi always has a number to read and cannot overflow.
    if (end == prefix.size() || end - prefix.size() > 4) {
        return -1;
    }
    return std::stoi(objectName.substr(prefix.size(), end - prefix.size()));
}

// 45 upright steps out of 60 steered give 0.75; the -1 lies outside the range of shares, so
// callers test for zero or more.
float LevelReport::UprightShare(const StickMan& fighter) {
    return fighter.steeredSteps > 0
               ? static_cast<float>(fighter.uprightSteps) / static_cast<float>(fighter.steeredSteps)
               : -1.0f;
}

// Drops the entries too, so it has to run before the first Enlist of a level.
void LevelReport::Begin() {
    *this = LevelReport();
    begun_ = true;
}

bool LevelReport::Owns(std::string_view key) const {
    return key == "level" || key == "fighters" || key == "fightersDropped" || key == "physics";
}

// Only fighters still in the scene can come again, so only their entries are searched. A fighter whose body
// left gets its last look before it is let go.
void LevelReport::Enlist(const std::vector<StickMan*>& fighters) {
    std::erase_if(live_, [this](size_t index) {
        if (entries_[index].fighter) {
            return false;
        }
        // The handle is empty by now, so this only marks the entry dead; health and upright share
        // stay as last refreshed.
        Refresh(entries_[index]);
        return true;
    });
    for (StickMan* fighter : fighters) {
        const bool known = std::any_of(live_.begin(), live_.end(), [this, fighter](size_t index) {
            return entries_[index].fighter == fighter;
        });
        if (!known) {
            // Taken before the push below, so the size is the new entry's index. Indices stay
            // valid when entries_ grows and moves its storage.
            live_.push_back(entries_.size());
            entries_.push_back({fighter, HeroNumber(fighter->Object().Name())});
        }
    }
}

void LevelReport::Refresh(Entry& entry) {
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
}

void LevelReport::TrackStall(bool completed, float time) {
    if (completed) {
        return;
    }
    const int contacts = CombatReport::OpponentContacts();
    // A changed contact count restarts the stall, and so does a clock that has gone back. With the
    // last contact at 10.0 and none by 14.5, the longest stall becomes 4.5.
    if (contacts != contactsSeen_ || time < lastContact_) {
        contactsSeen_ = contacts;
        lastContact_ = time;
    }
    longestStall_ = std::max(longestStall_, time - lastContact_);
}

void LevelReport::Track(bool completed, bool isWin, float time) {
    TrackStall(completed, time);
    // An ad over the level must hold it: the fight's clock moving under one is a fault the report shows.
    const Engine::Time& clock = Engine::Runtime::Current().GetTime();
    if (clock.covered && tracked_) {
        coveredSeconds_ += clock.unscaledDeltaTime;
        fightTimeCovered_ += time - time_;
    }
    completed_ = completed;
    isWin_ = isWin;
    time_ = time;
    for (const size_t index : live_) {
        Refresh(entries_[index]);
    }
    stats_ = Engine::Runtime::Current().Physics().Stats();
    // The sections take their places in the report at the level's first look.
    if (!std::exchange(tracked_, true)) {
        Engine::Runtime::Current().GetReport().Section("level");
    }
}

void LevelReport::WriteEntry(nlohmann::ordered_json& item, const Entry& entry) {
    item["hero"] = entry.hero;
    item["side"] = entry.enemy ? "enemy" : "player";
    item["hp"] = entry.hp;
    item["maxHP"] = entry.maxHP;
    item["dead"] = entry.dead;
    // Left out for enemies and for fighters never steered, whereas the physics section writes null
    // when it has no share.
    if (!entry.enemy && entry.upright >= 0.0f) {
        item["uprightShare"] = entry.upright;
    }
}

void LevelReport::WritePhysics(nlohmann::ordered_json& section) const {
    section = nlohmann::ordered_json::object();
    section["maxBodySpeed"] = stats_.maxBodySpeed;
    section["contactsPeak"] = stats_.contactsPeak;
    // The lowest share of any steered human fighter: the figure a person would notice.
    float upright = -1.0f;
    // Here -1 means no share found yet, so the first one is taken as it is: 0.9 and then 0.6 end
    // at 0.6.
    for (const Entry& entry : entries_) {
        if (!entry.enemy && entry.upright >= 0.0f) {
            upright = upright < 0.0f ? entry.upright : std::min(upright, entry.upright);
        }
    }
    if (upright >= 0.0f) {
        section["uprightShare"] = upright;
    } else {
        section["uprightShare"] = nullptr;
    }
    section["longestStall"] = longestStall_;
    section["speedCap"] = FightScale::MaxSpeed;
    section["knockBackSpeed"] = FightScale::KnockBackSpeed;
}

void LevelReport::Write(nlohmann::ordered_json& sections) const {
    // Before the level's first frame is over nothing has been looked at yet.
    if (!begun_ || !tracked_) {
        return;
    }
    nlohmann::ordered_json& level = sections["level"];
    level = nlohmann::ordered_json::object();
    level["completed"] = completed_;
    level["isWin"] = isWin_;
    level["time"] = time_;
    level["coveredSeconds"] = coveredSeconds_;
    level["fightTimeWhileCovered"] = fightTimeCovered_;
    // Capped like the report's other lists: an endless run meets a new fighter every few seconds.
    nlohmann::ordered_json& fighters = sections["fighters"];
    fighters = nlohmann::ordered_json::array();
    const size_t listed = std::min(entries_.size(), Engine::Report::MaxListEntries);
    for (size_t i = 0; i < listed; ++i) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        WriteEntry(item, entries_[i]);
        fighters.push_back(std::move(item));
    }
    if (entries_.size() > listed) {
        sections["fightersDropped"] = entries_.size() - listed;
    }
    WritePhysics(sections["physics"]);
}

} // namespace Game
