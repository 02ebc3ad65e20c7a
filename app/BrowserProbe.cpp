// What the page's tests read of a running game: the frame count, the time scale, the scene and each
// human fighter's steering and position. Only the browser build exports it.
#ifdef __EMSCRIPTEN__

#include "app/WindowedRun.h"
#include "engine/Runtime.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiReport.h"
#include "game/control/PlayerController.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* rb_probe() {
    static std::string text;
    nlohmann::json probe = nlohmann::json::object();
    if (Engine::Runtime::HasCurrent()) {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        probe["scene"] = runtime.Scenes().ActiveSceneName();
        probe["frames"] = runtime.GetTime().frameCount;
        probe["timeScale"] = runtime.TimeScale();
        nlohmann::json players = nlohmann::json::array();
        for (Game::PlayerController* controller : runtime.GetScene().FindAll<Game::PlayerController>()) {
            nlohmann::json player = {
                {"player", controller->secondPlayer ? 2 : 1},
                {"active", controller->active},
                {"horizontal", Engine::InputAxes::Get(controller->AxisName("Horizontal"))},
                {"vertical", Engine::InputAxes::Get(controller->AxisName("Vertical"))}};
            if (const Engine::RigidBody* body = controller->body.Get()) {
                player["x"] = body->Position().x;
                player["y"] = body->Position().y;
            }
            players.push_back(std::move(player));
        }
        probe["players"] = std::move(players);
    }
    text = probe.dump();
    return text.c_str();
}

#endif

#ifdef __EMSCRIPTEN__
// Every button a touch can press now, as the headless report's "ui" section lists them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rb_ui() {
    static std::string text;
    text =
        Engine::Runtime::HasCurrent() ? Engine::UiReport(Engine::Runtime::Current().GetScene()).dump() : "[]";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double rb_frame_work_ms() {
    return LastFrameWorkMs();
}
#endif
