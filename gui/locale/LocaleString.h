#pragma once

#include "engine/core/Component.h"

#include <string>

namespace GUI {

// A label whose text is the localised word for its key; it shows the language that was current when it last
// refreshed.
class LocaleString : public Engine::Component {
public:
    std::string Key;

    // Writes the word for Key in the current language into the first text on the object or below it.
    void RefreshString();

    void OnFirstFrame() override { RefreshString(); }
};

} // namespace GUI
