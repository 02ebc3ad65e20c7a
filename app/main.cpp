#include "app/CommandLine.h"
#include "app/FrameInput.h"
#include "app/HeadlessRun.h"
#include "app/SaveTransfer.h"
#include "app/WindowedRun.h"
#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/FieldOverride.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemPaths.h"
#include "game/GameComponents.h"
#include "game/combat/Invincibility.h"
#include "game/control/Autopilot.h"
#include "game/progress/GameData.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

std::filesystem::path PreferenceFolder(const CommandLine& line) {
    if (!line.prefsDir.empty()) {
        if (line.saveExport.empty()) {
            std::filesystem::create_directories(line.prefsDir);
        }
        return line.prefsDir;
    }
    std::filesystem::path folder = Engine::SystemPaths::PreferenceFolder();
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() / "ragdoll-brawl";
        std::filesystem::create_directories(folder);
        Engine::Log::Warning("The platform has no folder for saved games; using " + folder.string());
    }
    return folder;
}

int ListScenes(Engine::Runtime& runtime) {
    for (const std::string& name : runtime.Scenes().BuildList()) {
        std::printf("%s\n", name.c_str());
    }
    return 0;
}

// The speakers for a played run, open before the scene so that sounds its objects play on creation
// are heard; headless runs keep the recorder, whose sounds go into the report.
class SoundDevice {
public:
    explicit SoundDevice(bool open) : opened_(open && Engine::Audio::OpenDevice()) {}
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() {
        if (opened_) {
            Engine::Audio::CloseDevice();
        }
    }

private:
    bool opened_;
};

// The first campaign level, which follows the scenes that are not levels; the splash while there is none.
std::string StartingScene(Engine::Runtime& runtime) {
    const std::vector<std::string>& scenes = runtime.Scenes().BuildList();
    const size_t firstLevel = static_cast<size_t>(Game::GameData::Instance()->nonLevelScenes);
    return firstLevel < scenes.size() ? scenes[firstLevel] : scenes.front();
}

// The record is made before the scene, so whatever the scene places on load sees the chosen mode.
bool SetRecordFields(const CommandLine& line) {
    for (const auto& [field, value] : line.recordFields) {
        if (!Engine::OverrideField(*Game::GameData::Instance(), field, Engine::ParseLooseValue(value),
                                   "--set")) {
            return false;
        }
    }
    return true;
}

int Run(const CommandLine& line) {
    if (!line.assetsDir.empty()) {
        Engine::AssetPaths::SetRoot(line.assetsDir);
    }
    Game::RegisterGameComponents(Engine::ComponentRegistry::Global());
    // An export only reads: not even an unreadable file is moved aside.
    Engine::Runtime runtime({PreferenceFolder(line), line.seed, !line.saveExport.empty()});
    if (!runtime.Scenes().ReadBuildList()) {
        return 1;
    }
    if (runtime.Scenes().BuildList().empty()) {
        Engine::Log::Error(Engine::DisplayName(Engine::AssetPaths::BuildList()) +
                           ": /scenes: names no scene");
        return 1;
    }
    if (line.listScenes) {
        return ListScenes(runtime);
    }
    if (!line.saveExport.empty()) {
        return ExportSave(line.saveExport);
    }
    if (!line.saveImport.empty()) {
        return ImportSave(line.saveImport);
    }
    if (line.restoreAside) {
        return RestoreSetAsideSave(*line.restoreAside);
    }
    if (!SetRecordFields(line)) {
        return 2;
    }
    const SoundDevice sound(!line.headless);
    // Made before the scene, so each bot steers in the same physics step as the controller it drives.
    for (const int player : line.autopilots) {
        Game::Autopilot::Enable(runtime.GetScene(), player == 2);
    }
    for (const int player : line.invincible) {
        Game::Invincibility::Set(player, true);
    }
    const std::string scene = line.scene.empty() ? StartingScene(runtime) : line.scene;
    if (!runtime.Scenes().LoadNow(scene)) {
        return 1;
    }
    FrameInput input(runtime, line);
    if (!input.Ready()) {
        return 2;
    }
    const bool drawn = !line.headless || !line.screenshot.empty();
    return drawn ? RunWindowed(runtime, line, input) : RunHeadless(runtime, line);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc)));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "%s\n%s", error.what(), CommandLine::Usage());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game stopped on an error: %s\n", error.what());
        return 1;
    }
}
