#include "gui/GuiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "gui/locale/LocaleComponents.h"
#include "gui/panels/PanelComponents.h"

namespace GUI {

void RegisterGuiComponents(Engine::ComponentRegistry& registry) {
    RegisterPanelComponents(registry);
    RegisterLocaleComponents(registry);
}

} // namespace GUI
