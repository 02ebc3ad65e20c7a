/*
 * Describes two input components to the registry by listing their names, their fields and, for the
 * text field, two operations.
 */
#include "engine/input/InputComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"

namespace Engine {

void RegisterInputComponents(ComponentRegistry& registry) {
    // Each string is the name given to the registry and stands apart from the member pointer
    // beside it, so renaming a member in the class leaves that name as it was. The joystick's
    // passing state, such as its shift and value, is not listed.
    registry.Describe<OnScreenJoystick>("OnScreenJoystick")
        .Field("baseImage", &OnScreenJoystick::baseImage)
        .Field("stickImage", &OnScreenJoystick::stickImage)
        .Field("size", &OnScreenJoystick::size)
        .Field("movementRange", &OnScreenJoystick::movementRange)
        .Field("touchZone", &OnScreenJoystick::touchZone)
        .Field("zoneMin", &OnScreenJoystick::zoneMin)
        .Field("zoneMax", &OnScreenJoystick::zoneMax)
        .Field("floating", &OnScreenJoystick::floating)
        .Field("hideOnRelease", &OnScreenJoystick::hideOnRelease)
        .Field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
        .Field("verticalAxis", &OnScreenJoystick::verticalAxis);
    // The two operations are methods registered by name beside the fields, so starting and ending
    // an edit can be described to the registry like the data is.
    registry.Describe<UIInputField>("UIInputField")
        .Field("text", &UIInputField::text)
        .Field("characterLimit", &UIInputField::characterLimit)
        .Field("interactable", &UIInputField::interactable)
        .Field("textComponent", &UIInputField::textComponent)
        .Field("placeholder", &UIInputField::placeholder)
        .Field("onValueChanged", &UIInputField::onValueChanged)
        .Field("onEndEdit", &UIInputField::onEndEdit)
        .Operation("ActivateInputField", &UIInputField::ActivateInputField)
        .Operation("DeactivateInputField", &UIInputField::DeactivateInputField);
}

} // namespace Engine
