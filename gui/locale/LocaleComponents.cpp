/*
 * Describes the three localisation classes to the registry, with the fields scene data may set and
 * the operations it may call.
 */
#include "gui/locale/LocaleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "gui/locale/LanguageButton.h"
#include "gui/locale/LocaleString.h"
#include "gui/locale/LocalizationManager.h"

namespace GUI {

void RegisterLocaleComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<LocalizationManager>("LocalizationManager")
        .Field("tags", &LocalizationManager::tags)
        .Field("languageFile", &LocalizationManager::languageFile);
    registry.Describe<LocaleString>("LocaleString")
        .Field("Key", &LocaleString::Key)
        .Operation("RefreshString", &LocaleString::RefreshString);
    // No fields are offered here, because the button fills its label list and language index
    // itself in OnCreate.
    registry.Describe<LanguageButton>("LanguageButton")
        .Operation("ChangeLanguage", &LanguageButton::ChangeLanguage);
}

} // namespace GUI
