/*
 * Passes one registry to the seven registration functions of the GUI's areas in turn, so a single
 * call describes them all.
 */
#include "gui/GuiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "gui/boosters/BoosterComponents.h"
#include "gui/locale/LocaleComponents.h"
#include "gui/menu/MenuComponents.h"
#include "gui/panels/PanelComponents.h"
#include "gui/screens/ScreenComponents.h"
#include "gui/settings/SettingsComponents.h"
#include "gui/small/SmallScreenComponents.h"

namespace GUI {

void RegisterGuiComponents(Engine::ComponentRegistry& registry) {
    // A new area needs its own call in this list, or its classes stay undescribed to the registry.
    RegisterPanelComponents(registry);
    RegisterLocaleComponents(registry);
    RegisterScreenComponents(registry);
    RegisterSmallScreenComponents(registry);
    RegisterBoosterComponents(registry);
    RegisterMenuComponents(registry);
    RegisterSettingsComponents(registry);
}

} // namespace GUI
