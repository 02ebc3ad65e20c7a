#include "gui/GuiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "gui/locale/LocaleComponents.h"
#include "gui/panels/PanelComponents.h"
#include "gui/popup/Popup.h"

namespace GUI {

namespace {

void RegisterPopupComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<Popup>("Popup")
        .Field("popupTime", &Popup::popupTime)
        .Field("distance", &Popup::distance)
        .Field("speedUp", &Popup::speedUp);
}

} // namespace

void RegisterGuiComponents(Engine::ComponentRegistry& registry) {
    RegisterPanelComponents(registry);
    RegisterPopupComponents(registry);
    RegisterLocaleComponents(registry);
}

} // namespace GUI
