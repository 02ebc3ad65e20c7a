#include "game/combat/CombatReport.h"

#include "engine/Runtime.h"
#include "engine/data/Report.h"

#include <cmath>
#include <string>
#include <vector>

namespace Game::CombatReport {

namespace {

// The fight's hits and counts as plain data until the report is read: a hit in a steady fight builds no JSON.
class HitLog : public Engine::ReportPart {
public:
    struct Entry {
        double time;
        // Hit texts and fighters' names fit in a short text's own room.
        Hit hit;
    };

    bool Opened() const { return opened_; }
    void Open() { opened_ = true; }
    void Record(Entry entry) {
        if (hits_.capacity() == 0) {
            hits_.reserve(Engine::Report::MaxListEntries);
        }
        if (hits_.size() < Engine::Report::MaxListEntries) {
            hits_.push_back(std::move(entry));
        } else {
            ++dropped_;
        }
    }
    int blocked = 0;
    int slowMos = 0;
    int opponentTouches = 0;

    void Write(nlohmann::ordered_json& sections) const override {
        if (!opened_) {
            return;
        }
        nlohmann::ordered_json& list = sections["hits"];
        list = nlohmann::ordered_json::array();
        for (const Entry& entry : hits_) {
            const Hit& hit = entry.hit;
            list.push_back({{"t", entry.time},
                            {"dealer", hit.dealer},
                            {"part", hit.part},
                            {"damage", hit.damage},
                            {"text", hit.text},
                            {"by", hit.by},
                            {"weapon", hit.weapon}});
        }
        sections["blocked"] = blocked;
        sections["slowMos"] = slowMos;
        sections["opponentTouches"] = opponentTouches;
        if (dropped_ > 0) {
            sections["hitsDropped"] = dropped_;
        }
    }
    bool Owns(std::string_view key) const override {
        return key == "hits" || key == "hitsDropped" || key == "blocked" || key == "slowMos" ||
               key == "opponentTouches";
    }

private:
    std::vector<Entry> hits_;
    int64_t dropped_ = 0;
    bool opened_ = false;
};

// The sections take their places in the report when the log opens, as the first dealer of a fight is made.
HitLog& Log() {
    Engine::Report& report = Engine::Runtime::Current().GetReport();
    HitLog& log = report.Part<HitLog>();
    if (!log.Opened()) {
        log.Open();
        report.Section("hits");
    }
    return log;
}

} // namespace

void Open() {
    Log();
}

void RecordHit(const Hit& hit) {
    Log().Record({std::round(Engine::Runtime::Current().GetTime().gameTime * 1000.0) / 1000.0, hit});
}

void CountBlocked() {
    ++Log().blocked;
}

void CountSlowMo() {
    ++Log().slowMos;
}

void CountOpponentContact() {
    ++Log().opponentTouches;
}

int OpponentContacts() {
    return Log().opponentTouches;
}

} // namespace Game::CombatReport
