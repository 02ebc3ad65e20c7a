// What the page's tests read of a running game: the frame count, the time scale, the scene and each
// human fighter's steering and position. Only the browser build exports it.
#ifdef __EMSCRIPTEN__

#include "app/WindowedRun.h"
#include "engine/Runtime.h"
#include "engine/input/InputAxes.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UiReport.h"
#include "game/control/PlayerController.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <string>

// Returns the probe as JSON text held in a static string, so the pointer stays good after the
// return but only until the next call, which overwrites the same string. A caller has to copy the
// text out before it probes again.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rb_probe() {
    static std::string text;
    nlohmann::json probe = nlohmann::json::object();
    // With no runtime yet the object stays empty and the caller gets "{}", so a missing "frames"
    // key means there is no game to read.
    if (Engine::Runtime::HasCurrent()) {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        probe["scene"] = runtime.Scenes().ActiveSceneName();
        probe["frames"] = runtime.GetTime().frameCount;
        probe["timeScale"] = runtime.TimeScale();
        nlohmann::json players = nlohmann::json::array();
        for (Game::PlayerController* controller : runtime.GetScene().FindAll<Game::PlayerController>()) {
            // The axes are looked up under the names this controller gives for them, so each entry
            // holds the steering for its own side.
            nlohmann::json player = {
                {"player", controller->secondPlayer ? 2 : 1},
                {"active", controller->active},
                {"horizontal", Engine::InputAxes::Get(controller->AxisName("Horizontal"))},
                {"vertical", Engine::InputAxes::Get(controller->AxisName("Vertical"))}};
            // A controller without a body is still listed, with no "x" or "y" in its entry, so a
            // reader must check for them.
            if (const Engine::RigidBody* body = controller->body.Get()) {
                player["x"] = body->Position().x;
                player["y"] = body->Position().y;
            }
            players.push_back(std::move(player));
        }
        probe["players"] = std::move(players);
        // Text fields on screen: where a touch focuses them (fractions of the screen), their text and whether
        // the player is typing into one.
        nlohmann::json fields = nlohmann::json::array();
        for (Engine::UIInputField* field : runtime.GetScene().FindAll<Engine::UIInputField>()) {
            const auto* canvas = field->Object().GetComponentInParent<Engine::Canvas>();
            const auto* transform = field->Object().GetComponent<Engine::RectTransform>();
            // A field that is off, or has no canvas or transform, has no place on the screen to
            // report. A canvas with no width is skipped too, as the edges below are divided by its
            // size.
            if (!field->IsActiveAndEnabled() || !canvas || !transform || canvas->ScreenSize().x <= 0.0f) {
                continue;
            }
            const Engine::PixelRect pixels = canvas->ToPixels(transform->Rect());
            const Engine::Vector2 screen = canvas->ScreenSize();
            // The rect holds two corners, not a corner and a size: a field at x 320 and 640 wide
            // on a 1280 wide screen gives 0.25 and 0.75.
            fields.push_back(
                {{"name", field->Object().Name()},
                 {"text", field->text},
                 {"editing", field->IsEditing()},
                 {"rect",
                  {pixels.x / screen.x, pixels.y / screen.y, (pixels.x + pixels.width) / screen.x,
                   (pixels.y + pixels.height) / screen.y}}});
        }
        probe["fields"] = std::move(fields);
        // Each on-screen joystick's base as drawn now, in fractions of the screen.
        nlohmann::json joysticks = nlohmann::json::array();
        for (Engine::OnScreenJoystick* joystick : runtime.GetScene().FindAll<Engine::OnScreenJoystick>()) {
            const auto* canvas = joystick->Object().GetComponentInParent<Engine::Canvas>();
            const Engine::UIImage* base = joystick->baseImage.Get();
            // The place comes from the base image's transform, not the joystick object's own. A
            // joystick with no base image gets a null transform here and is left out below.
            const auto* transform = base ? base->Object().GetComponent<Engine::RectTransform>() : nullptr;
            if (!joystick->IsActiveAndEnabled() || !canvas || !transform || canvas->ScreenSize().x <= 0.0f) {
                continue;
            }
            const Engine::PixelRect pixels = canvas->ToPixels(transform->Rect());
            const Engine::Vector2 screen = canvas->ScreenSize();
            joysticks.push_back(
                {{"axis", joystick->horizontalAxis},
                 {"held", joystick->Held()},
                 {"rect",
                  {pixels.x / screen.x, pixels.y / screen.y, (pixels.x + pixels.width) / screen.x,
                   (pixels.y + pixels.height) / screen.y}}});
        }
        probe["joysticks"] = std::move(joysticks);
    }
    text = probe.dump();
    return text.c_str();
}

#endif

#ifdef __EMSCRIPTEN__
// Every button a touch can press now, as the headless report's "ui" section lists them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rb_ui() {
    // This string is separate from the one in rb_probe, so reading the buttons leaves an earlier
    // probe's text intact. With no runtime the text is "[]", which still parses as JSON.
    static std::string text;
    text =
        Engine::Runtime::HasCurrent() ? Engine::UiReport(Engine::Runtime::Current().GetScene()).dump() : "[]";
    return text.c_str();
}

// Returns a plain number, so unlike the two calls above it leaves no text for the caller to copy.
extern "C" EMSCRIPTEN_KEEPALIVE double rb_frame_work_ms() {
    return LastFrameWorkMs();
}
#endif
