#pragma once

#include "app/Layers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/input/SdlEvents.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ControlTests {

// A weightless one-part fighter: the root carries StickMan and the side tag, the part "Torso" carries the
// body that the player's controller pushes, and "Head" is the part bots aim at.
inline nlohmann::json Fighter(const std::string& name, const std::string& tag, float x, bool secondPlayer) {
    const auto part = [](const std::string& partName, float y) {
        return nlohmann::json{{"name", partName},
                              {"position", {0, y}},
                              {"components",
                               {{{"type", "RigidBody"}, {"mass", 1}, {"gravityScale", 0}},
                                {{"type", "BoxCollider"}, {"size", {0.5, 0.5}}}}}};
    };
    nlohmann::json torso = part("Torso", 0);
    torso["components"].push_back({{"type", "PlayerController"}, {"secondPlayer", secondPlayer}});
    return {{"name", name},
            {"tag", tag},
            {"position", {x, 0}},
            {"components", {{{"type", "StickMan"}}}},
            {"children", {torso, part("Head", 1)}}};
}

// A joystick for the game to place: 200 units, a 60-unit range, base and stick images as children.
inline nlohmann::json Joystick(const std::string& name, bool secondPlayer) {
    const auto image = [](const std::string& imageName, float size) {
        return nlohmann::json{
            {"name", imageName},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {size, size}}}, {{"type", "UIImage"}}}}};
    };
    const std::string path = "@Canvas/" + name;
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "OnScreenJoystick"},
               {"baseImage", path + "/Base"},
               {"stickImage", path + "/Stick"},
               {"size", 200},
               {"movementRange", 60}},
              {{"type", "PlayerJoystick"}, {"padding", 40}, {"secondPlayer", secondPlayer}}}},
            {"children", {image("Base", 200), image("Stick", 80)}}};
}

inline nlohmann::json CanvasWith(const std::vector<nlohmann::json>& children) {
    return {{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
            {"children", children}};
}

// A real runtime with the game's components, whose frames hand the global input to the canvases as the
// window loop does. Scripted axes and the input are reset around every test.
class ControlFixture : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
        Engine::InputAxes::Reset();
        input.Reset();
        input.SetViewport({1280, 720}, {1280, 720});
        runtime->onFrameStart = [this] { Engine::Canvas::DispatchInput(GetScene(), input); };
    }
    void TearDown() override {
        runtime->onFrameStart = nullptr;
        input.Reset();
        Engine::InputAxes::Reset();
        RuntimeFixture::TearDown();
    }

    void LoadObjects(const std::vector<nlohmann::json>& objects) { Load({{"objects", objects}}); }

    // One frame of 0.02 s, one physics step, after these input events.
    void Frame(const std::vector<SDL_Event>& events = {}) {
        SdlEvents::Deliver(input, events);
        RunFrames(1);
    }

    template <class T> T& Find(const std::string& path) {
        const auto slash = path.find('/');
        Engine::SceneObject* object = GetScene().FindObject(path.substr(0, slash));
        if (slash != std::string::npos) {
            object = object->FindChild(path.substr(slash + 1));
        }
        return *object->GetComponent<T>();
    }

    Engine::Input& input = Engine::Input::Global();
};

} // namespace ControlTests
