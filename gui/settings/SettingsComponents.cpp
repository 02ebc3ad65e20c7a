/*
 * Ties names used in scene data to the members of the settings components: the switches, the panel
 * that pages them and the style chooser. Each chain describes one type, with fields for data to
 * fill and operations to be called by name. Private helpers such as Step and Choose stay out, so
 * data reaches them only through the public click handlers.
 */
#include "gui/settings/SettingsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "gui/settings/AnalyticsSwitch.h"
#include "gui/settings/ScreenSwitch.h"
#include "gui/settings/SettingsPanel.h"
#include "gui/settings/StylePanel.h"
#include "gui/settings/Tumbler.h"

namespace GUI {

void RegisterSettingsComponents(Engine::ComponentRegistry& registry) {
    // CurOption can be set from data, but for the listed tumbler types ReadRecord replaces it on
    // enable and on the first frame. The value from data lasts only for a tumblerType outside the
    // enum.
    registry.Describe<Tumbler>("Tumbler")
        .Field("text", &Tumbler::text)
        .Field("localeStrings", &Tumbler::localeStrings)
        .Field("tumblerType", &Tumbler::tumblerType)
        .Field("CurOption", &Tumbler::CurOption)
        .Operation("OnLeftClick", &Tumbler::OnLeftClick)
        .Operation("OnRightClick", &Tumbler::OnRightClick);
    // The order of localeStrings matters: index 0 is shown while analytics is on, index 1 after
    // opting out.
    registry.Describe<AnalyticsSwitch>("AnalyticsSwitch")
        .Field("text", &AnalyticsSwitch::text)
        .Field("localeStrings", &AnalyticsSwitch::localeStrings)
        .Operation("OnLeftClick", &AnalyticsSwitch::OnLeftClick)
        .Operation("OnRightClick", &AnalyticsSwitch::OnRightClick);
    // Entries of pages and tabs belong together by index. ShowPage takes an index and is not
    // listed; the two page clicks and OnShow call it with fixed ones.
    registry.Describe<SettingsPanel>("SettingsPanel")
        .Field("musicTumbler", &SettingsPanel::musicTumbler)
        .Field("soundTumbler", &SettingsPanel::soundTumbler)
        .Field("joystickTumbler", &SettingsPanel::joystickTumbler)
        .Field("effectsTumbler", &SettingsPanel::effectsTumbler)
        .Field("slowMotionTumbler", &SettingsPanel::slowMotionTumbler)
        .Field("pages", &SettingsPanel::pages)
        .Field("tabs", &SettingsPanel::tabs)
        .Operation("OnBackClick", &SettingsPanel::OnBackClick)
        .Operation("OnFirstPageClick", &SettingsPanel::OnFirstPageClick)
        .Operation("OnSecondPageClick", &SettingsPanel::OnSecondPageClick)
        .Operation("OnShow", &SettingsPanel::OnShow);
    // The extra list holds the two values that the switch's code knows; there, anything but
    // densitySwitch is treated as fullscreen.
    registry.Describe<ScreenSwitch>("ScreenSwitch")
        .Field("text", &ScreenSwitch::text)
        .Field("localeStrings", &ScreenSwitch::localeStrings)
        .Field("screenType", &ScreenSwitch::screenType,
               {ScreenSwitch::fullscreenSwitch, ScreenSwitch::densitySwitch})
        .Operation("OnLeftClick", &ScreenSwitch::OnLeftClick)
        .Operation("OnRightClick", &ScreenSwitch::OnRightClick);
    registry.Describe<StylePanel>("StylePanel")
        .Field("buttons", &StylePanel::buttons)
        .Field("Selector", &StylePanel::pointer)
        .Operation("OnClassicThemeClick", &StylePanel::OnClassicThemeClick)
        .Operation("OnWhiteThemeClick", &StylePanel::OnWhiteThemeClick)
        .Operation("OnColorThemeClick", &StylePanel::OnColorThemeClick)
        .Operation("OnBackClick", &StylePanel::OnBackClick)
        .Operation("SetPointer", &StylePanel::SetPointer);
}

} // namespace GUI
