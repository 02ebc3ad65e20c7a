#pragma once

#include "app/Layers.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/AssetPaths.h"
#include "game/progress/GameData.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace SoundTests {

// Scenes of the real game loaded through the real build list, heard through the recorder. The scene
// files live in a private asset folder; the sounds are the game's own.
class SoundSceneFixture : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        App::WireLayers(Engine::ComponentRegistry::Global());
        RuntimeFixture::SetUp();
        Engine::Audio::Reset();
        std::filesystem::create_directories(assets_.Path() / "scenes");
        Engine::AssetPaths::SetRoot(assets_.Path());
    }
    void TearDown() override {
        Engine::AssetPaths::SetRoot(savedRoot_);
        RuntimeFixture::TearDown();
    }

    // The managers as every scene of the game holds them.
    static nlohmann::json SoundManagerObject() {
        return {{"name", "SoundManager"},
                {"components",
                 {{{"type", "AudioSource"}},
                  {{"type", "SoundManager"},
                   {"failSound", "fail"},
                   {"winSound", "win"},
                   {"hitSounds", {"hit1", "hit2", "hit3", "hit4"}},
                   {"clickSound", "click"},
                   {"gongSound", "gong"},
                   {"noDamageSound", "noDamage"},
                   {"explosionSound", "explosion"}}}}};
    }
    static nlohmann::json MusicManagerObject() {
        return {{"name", "MusicManager"},
                {"components",
                 {{{"type", "MusicSource"}},
                  {{"type", "MusicManager"}, {"musicClip", {"track0", "track1", "track2", "track3"}}}}}};
    }

    // Writes the scenes as files and makes them the build list, in this order.
    void Build(const std::vector<std::pair<std::string, std::vector<nlohmann::json>>>& scenes) {
        std::vector<std::string> names;
        for (const auto& [name, objects] : scenes) {
            std::ofstream(assets_.Path() / "scenes" / (name + ".json"))
                << nlohmann::json{{"objects", nlohmann::json(objects)}};
            names.push_back(name);
        }
        runtime->Scenes().SetBuildList(names);
    }
    void LoadNow(const std::string& scene) { ASSERT_TRUE(runtime->Scenes().LoadNow(scene)); }
    // A load asked for during a frame, as the game's buttons ask for one.
    void LoadDuringFrame(const std::string& scene) {
        runtime->Scenes().LoadScene(scene);
        RunFrames(1);
    }

    static Game::GameData& Record() { return *Game::GameData::Instance(); }
    static Engine::RecordingAudioBackend& Recorder() { return *Engine::Audio::Recorder(); }

    // The clips and tracks asked for so far, in order.
    static std::vector<std::string> Played(Engine::AudioKind kind) {
        std::vector<std::string> names;
        for (const Engine::AudioPlay& play : Recorder().Played()) {
            if (play.kind == kind) {
                names.push_back(play.clip);
            }
        }
        return names;
    }

private:
    std::filesystem::path savedRoot_ = Engine::AssetPaths::Root();
    TestSupport::TempFolder assets_;
};

} // namespace SoundTests
