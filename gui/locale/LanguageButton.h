#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace GUI {

class LocaleString;

// Cycles the store through its languages and rewrites the labels that were on screen when the button came.
class LanguageButton : public Engine::Component {
public:
    std::vector<Engine::Handle<LocaleString>> ls;
    int curLang = -1;

    // The button's click handler.
    void ChangeLanguage();

    // Labels made later refresh themselves on their first frame, so only those on screen now are kept.
    void OnCreate() override;
    void OnFirstFrame() override { ShowLanguage(); }

private:
    // The button's own text: "Language: English".
    void ShowLanguage();
    Engine::Sequence ChangeStrings();
};

} // namespace GUI
