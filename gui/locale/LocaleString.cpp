#include "gui/locale/LocaleString.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "gui/locale/LocalizationManager.h"

namespace GUI {

void LocaleString::RefreshString() {
    // A hidden text is written too, so that it shows the right language when its panel opens again.
    if (auto* label = Object().GetComponentInChildren<Engine::UIText>(true)) {
        label->text = LocalizationManager::Instance()->GetWord(Key);
    }
}

} // namespace GUI
