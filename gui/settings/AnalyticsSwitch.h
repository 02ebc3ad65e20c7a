#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class UIText;
}

namespace GUI {

// The settings row that lets a player say no to usage analytics. The choice belongs to the analytics
// service, which keeps it in the preference store: the switch asks it by name and shows what is stored.
class AnalyticsSwitch : public Engine::Component {
public:
    // The analytics service's preference key; "1" means no analytics.
    static constexpr const char* OptOutKey = "AnalyticsOptOut";

    Engine::Handle<Engine::UIText> text;
    // The words for analytics on and off, in that order.
    std::vector<std::string> localeStrings{"On", "Off"};

    static bool OptedOut();

    // Either arrow turns the switch over: it has two positions.
    void OnLeftClick() { Toggle(); }
    void OnRightClick() { Toggle(); }

    void OnEnable() override { ShowWord(); }

private:
    void Toggle();
    void ShowWord();
};

} // namespace GUI
