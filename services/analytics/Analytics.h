#pragma once

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <string>

// Usage analytics kept on the device: a usage period opened and closed on the first frame of the
// scene that holds it, and the style panel's one event. It reaches the object by name ("Analytics"):
// the style panel sends LogWhiteStyleEvent; the settings panel's switch sends OptOut or OptIn.
// Nothing is written while the player has opted out or the settings switch it off.
class Analytics : public Engine::Component {
public:
    // The preference key of the player's choice: "1" means no analytics.
    static constexpr const char* OptOutKey = "AnalyticsOptOut";

    void OnFirstFrame() override;

    void LogWhiteStyleEvent();
    void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                  int value);
    void OptOut();
    void OptIn();
    bool Recording() const;

private:
    void Write(nlohmann::ordered_json event);
};
