#include "gui/settings/AnalyticsSwitch.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/UIText.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/screens/ScreenFlow.h"

namespace GUI {

bool AnalyticsSwitch::OptedOut() {
    return Engine::Runtime::Current().Prefs().GetString(OptOutKey) == "1";
}

void AnalyticsSwitch::Toggle() {
    ScreenFlow::Click();
    const bool optOut = !OptedOut();
    // Without the service in the scene the choice is still kept, where the service will read it.
    if (GetScene().SendToEvery(optOut ? "OptOut" : "OptIn") == 0) {
        Engine::PreferenceStore& prefs = Engine::Runtime::Current().Prefs();
        prefs.SetString(OptOutKey, optOut ? "1" : "0");
        prefs.Save();
    }
    ShowWord();
}

void AnalyticsSwitch::ShowWord() {
    const size_t option = OptedOut() ? 1 : 0;
    if (text && option < localeStrings.size()) {
        text->text = LocalizationManager::Instance()->GetWord(localeStrings[option]);
    }
}

} // namespace GUI
