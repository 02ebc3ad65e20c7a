/*
 * Moves the text store on to its next language at each click and rewrites the labels. OnCreate
 * gathers the labels under the button's root and finds the current tag's index. ChangeLanguage
 * advances that index and stores the choice, then ChangeStrings refreshes the labels and the
 * button's own text at the end of the frame.
 */
#include "gui/locale/LanguageButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "gui/locale/LocaleString.h"
#include "gui/locale/LocalizationManager.h"

#include <algorithm>

namespace GUI {

void LanguageButton::OnCreate() {
    for (LocaleString* label : Object().Root()->GetComponentsInChildren<LocaleString>()) {
        ls.emplace_back(label);
    }
    const LocalizationManager* store = LocalizationManager::Instance();
    const auto found = std::find(store->tags.begin(), store->tags.end(), store->GetLang());
    curLang = found == store->tags.end() ? -1 : static_cast<int>(found - store->tags.begin());
}

void LanguageButton::ChangeLanguage() {
    LocalizationManager* store = LocalizationManager::Instance();
    const int count = static_cast<int>(store->tags.size());
    if (count == 0) {
        return;
    }
    // With two tags the index goes 0, 1, 0. From -1, when the current tag was not in the list, the
    // first click gives 0.
    curLang = curLang + 1 >= count ? 0 : curLang + 1;
    store->ChooseLang(store->tags[static_cast<size_t>(curLang)]);
    StartSequence(ChangeStrings(), "ChangeStrings");
}

Engine::Sequence LanguageButton::ChangeStrings() {
    co_await Engine::WaitEndOfFrame();
    for (const Engine::Handle<LocaleString>& label : ls) {
        // A label destroyed since OnCreate leaves an empty handle.
        if (label) {
            label->RefreshString();
        }
    }
    ShowLanguage();
}

void LanguageButton::ShowLanguage() {
    if (auto* text = Object().GetComponentInChildren<Engine::UIText>(true)) {
        LocalizationManager* store = LocalizationManager::Instance();
        text->text = store->GetWord("Language") + ": " + store->GetWord("LocLang");
    }
}

} // namespace GUI
