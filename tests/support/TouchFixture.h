#pragma once

#include "app/Layers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiReport.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// The real scenes of the build, driven the way a player drives them: keys, and touches at the centres of the
// rectangles the report gives for the buttons that can be pressed now.
class TouchFixture : public RuntimeFixture {
protected:
    static constexpr float FrameTime = 1.0f / 50.0f;

    void SetUp() override {
        RuntimeFixture::SetUp();
        StartRuntime();
    }
    void TearDown() override {
        Engine::Input::Global().Reset();
        RuntimeFixture::TearDown();
    }

    // A fresh runtime over the same preference folder, as a restart of the game finds it.
    void Restart() {
        Engine::Input::Global().Reset();
        pending_.clear();
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{prefs.Path(), 1});
        StartRuntime();
    }

    // One display frame; a fixture whose loop runs the frames another way (a match in lockstep) says how.
    virtual void Frame() {
        Engine::Input::Global().BeginFrame();
        runtime->Frame(FrameTime);
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime + 0.5f); ++i) {
            Frame();
        }
    }
    // Runs until the named scene is the active one, at most the given game seconds.
    bool RunUntilScene(const std::string& scene, float seconds = 5.0f) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime) && ActiveScene() != scene; ++i) {
            Frame();
        }
        return ActiveScene() == scene;
    }
    const std::string& ActiveScene() { return runtime->Scenes().ActiveSceneName(); }

    void TapKey(const std::string& key) {
        pending_.push_back([key](Engine::Input& input) {
            input.Key(key, true);
            input.Key(key, false);
        });
        Frame();
    }
    // The buttons a touch could press now, by their paths.
    std::vector<std::string> PressablePaths() {
        std::vector<std::string> paths;
        for (const auto& button : Engine::UiReport(GetScene())) {
            paths.push_back(button["path"].get<std::string>());
        }
        return paths;
    }
    bool Pressable(const std::string& part) {
        for (const std::string& path : PressablePaths()) {
            if (path.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // A finger down and up at the centre of the button's reported rectangle.
    void Touch(const std::string& path) {
        for (const auto& button : Engine::UiReport(GetScene())) {
            if (button["path"] == path) {
                const auto& rect = button["rect"];
                const Engine::Vector2 centre{(rect[0].get<float>() + rect[2].get<float>()) / 2,
                                             (rect[1].get<float>() + rect[3].get<float>()) / 2};
                pending_.push_back(
                    [centre](Engine::Input& input) { input.Touch(7, Engine::PointerPhase::Down, centre); });
                Frame();
                pending_.push_back(
                    [centre](Engine::Input& input) { input.Touch(7, Engine::PointerPhase::Up, centre); });
                Frame();
                return;
            }
        }
        ADD_FAILURE() << path << " cannot be pressed now";
    }
    void Touch(const std::string& path, int times) {
        for (int i = 0; i < times; ++i) {
            Touch(path);
        }
    }

    std::vector<std::function<void(Engine::Input&)>> pending_;
    // Set in a fixture's constructor to play with the simulated ad networks.
    bool adsOn = false;

private:
    void StartRuntime() {
        App::WireLayers(Engine::ComponentRegistry::Global());
        // The simulated network's full-screen test advertisement would cover the screens these tests press;
        // the ads are tested on their own.
        if (!adsOn) {
            ASSERT_TRUE(runtime->GetSettings().Override("ads.enabled", "false"));
        }
        ASSERT_TRUE(runtime->Scenes().ReadBuildList());
        runtime->onFrameStart = [this] {
            Engine::Input& input = Engine::Input::Global();
            for (const auto& step : pending_) {
                step(input);
            }
            pending_.clear();
            Engine::Canvas::DispatchInput(GetScene(), input);
        };
    }
};

} // namespace TestSupport
