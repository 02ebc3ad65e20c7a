#pragma once

#include "engine/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

// A fresh folder under the system's temp folder, removed again with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rb-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A real runtime over a private preference folder, with helpers to put scenes into it and run frames.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{prefs.Path(), 1});
    }
    void TearDown() override { runtime.reset(); }

    Engine::Scene& GetScene() { return runtime->GetScene(); }

    // Builds the JSON as a scene file named fileName and brings it to life.
    void Load(const nlohmann::json& document, const std::string& fileName = "test.json") {
        Engine::SceneLoader loader(runtime->Templates());
        GetScene().Adopt(loader.BuildScene(document, fileName));
    }

    void RunFrames(int count, float frameTime = 1.0f / 50.0f) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame(frameTime);
        }
    }

    TempFolder prefs;
    std::unique_ptr<Engine::Runtime> runtime;
};

} // namespace TestSupport
