/*
 * Turns usage events into JSON entries and appends them to a log in the preference folder. Each
 * event passes through Write, which first asks Recording whether the settings and the player allow
 * it, then adds the time and updates the run's report. OptOut and OptIn change the stored
 * preference that Recording reads, so a switch applies from the next event on.
 */
#include "services/analytics/Analytics.h"

#include "engine/Runtime.h"
#include "engine/platform/PreferenceStore.h"
#include "services/analytics/EventLog.h"

#include <chrono>

using Engine::Runtime;

void Analytics::OnFirstFrame() {
    Write({{"event", "usagePeriodStart"}});
    Write({{"event", "usagePeriodEnd"}});
}

void Analytics::LogWhiteStyleEvent() {
    LogEvent("Style", "WhiteStyleSelected", "Игрок выбрал белый стиль", 0);
}

void Analytics::LogEvent(const std::string& category, const std::string& action, const std::string& label,
                         int value) {
    Write(
        {{"event", "event"}, {"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

bool Analytics::Recording() const {
    // Both must agree: the setting can switch analytics off for everyone, the preference for this
    // player.
    return Runtime::Current().GetSettings().GetBool("analytics.enabled", true) &&
           Runtime::Current().Prefs().GetString(OptOutKey) != "1";
}

void Analytics::OptOut() {
    Runtime::Current().Prefs().SetString(OptOutKey, "1");
    Runtime::Current().Prefs().SaveInBackground();
}

void Analytics::OptIn() {
    Runtime::Current().Prefs().SetString(OptOutKey, "0");
    Runtime::Current().Prefs().SaveInBackground();
}

void Analytics::Write(nlohmann::ordered_json event) {
    nlohmann::ordered_json& section = Runtime::Current().GetReport().Section("analytics");
    if (!Recording()) {
        section["optedOut"] = true;
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole seconds since the start of 1970.
    event["time"] = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    section["optedOut"] = false;
    // Counts events handed to the log, including any whose line could not be written.
    section["events"] = section.value("events", 0) + 1;
    Services::EventLog(Runtime::Current().Prefs().Folder()).Append(event);
}
