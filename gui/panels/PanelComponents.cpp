/*
 * Ties the names used in scene data to members of UIPanel and ButtonEffect. The panel's rect and
 * closed position are left out, since OnCreate takes them from the object itself.
 */
#include "gui/panels/PanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "gui/panels/ButtonEffect.h"
#include "gui/panels/UIPanel.h"

namespace GUI {

void RegisterPanelComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<UIPanel>("UIPanel")
        .Field("effect", &UIPanel::effect)
        .Field("effectTime", &UIPanel::effectTime)
        .Operation("Show", &UIPanel::Show)
        .Operation("Close", &UIPanel::Close);
    registry.Describe<ButtonEffect>("ButtonEffect")
        .Operation("onPointerDown", &ButtonEffect::onPointerDown)
        .Operation("onPointerUp", &ButtonEffect::onPointerUp);
}

} // namespace GUI
