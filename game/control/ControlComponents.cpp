/*
 * Ties the component and field names found in scene data to the classes and members of human
 * steering and its bot.
 */
#include "game/control/ControlComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/control/Autopilot.h"
#include "game/control/PlayerController.h"
#include "game/control/PlayerJoystick.h"
#include "game/fighter/StickMan.h"

namespace Game {

// The quoted names are the keys scene data uses, so changing one cuts off data written with the
// old name, while a member can be renamed freely as long as its string stays.
void RegisterControlComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<PlayerController, Steering>("PlayerController")
        .Field("active", &PlayerController::active)
        .Field("secondPlayer", &PlayerController::secondPlayer)
        .Field("body", &PlayerController::body)
        .Field("hAxis", &PlayerController::hAxis)
        .Field("vAxis", &PlayerController::vAxis)
        .Field("upForce", &PlayerController::upForce)
        .Field("sideForce", &PlayerController::sideForce)
        .Field("playerStringAxis", &PlayerController::playerStringAxis)
        .Field("stickman", &PlayerController::stickman);
    registry.Describe<PlayerJoystick>("PlayerJoystick")
        .Field("padding", &PlayerJoystick::padding)
        .Field("bottomPadding", &PlayerJoystick::bottomPadding)
        .Field("secondPlayer", &PlayerJoystick::secondPlayer)
        .Field("onLeft", &PlayerJoystick::onLeft)
        .Field("colorizeColor", &PlayerJoystick::colorizeColor);
    // reactionDelay and noise are not described here, so they stay zero unless code sets them, and
    // the bot then writes its steering without delay or stray. With the default values a swing
    // averages 1.2 seconds, about 0.48 of it winding up.
    registry.Describe<Autopilot>("Autopilot")
        .Field("secondPlayer", &Autopilot::secondPlayer)
        .Field("strikeRange", &Autopilot::strikeRange)
        .Field("swingPeriod", &Autopilot::swingPeriod)
        .Field("windUpShare", &Autopilot::windUpShare);
}

} // namespace Game
