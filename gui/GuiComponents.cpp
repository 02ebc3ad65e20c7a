#include "gui/GuiComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace GUI {

void RegisterGuiComponents(Engine::ComponentRegistry& /*registry*/) {}

} // namespace GUI
