#include "app/BrowserPage.h"
#include "app/CommandLine.h"
#include "app/FrameInput.h"
#include "app/HeadlessRun.h"
#include "app/Layers.h"
#include "app/ReplayRun.h"
#include "app/SaveTransfer.h"
#include "app/Session.h"
#include "app/StartUpClock.h"
#include "app/WindowedRun.h"
#include "engine/Runtime.h"
#include "engine/core/Words.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/FieldOverride.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemPaths.h"
#include "engine/platform/UrlOpener.h"
#include "game/combat/Invincibility.h"
#include "game/control/Autopilot.h"
#include "game/control/NovicePlayer.h"
#include "game/progress/GameData.h"
#include "game/replay/Replays.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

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

// The first scene of the build, the splash, which hands over to the main menu.
std::string StartingScene(Engine::Runtime& runtime) {
    return runtime.Scenes().BuildList().front();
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

// Settings for this run only; a key the settings file does not have is refused, so a typo cannot pass.
// A headless run never hands an address to the device: it names it in the log instead.
bool ApplySettings(Engine::Runtime& runtime, const CommandLine& line) {
    for (const auto& [key, value] : line.settingOverrides) {
        if (!runtime.GetSettings().Override(key, value)) {
            return false;
        }
    }
    if (line.headless) {
        Engine::UrlOpener::SetHandler([](const std::string& url) {
            Engine::Log::Info("Headless run: not opening " + url);
            return true;
        });
    }
    return true;
}

int Run(std::unique_ptr<Session> session) {
    const CommandLine& line = session->line;
    if (!line.assetsDir.empty()) {
        Engine::AssetPaths::SetRoot(line.assetsDir);
    }
    App::WireLayers(Engine::ComponentRegistry::Global());
    // An export only reads: not even an unreadable file is moved aside.
    session->runtime = std::make_unique<Engine::Runtime>(
        Engine::RuntimeOptions{PreferenceFolder(line), line.seed, !line.saveExport.empty()});
    Engine::Runtime& runtime = *session->runtime;
    if (!line.headless) {
        StartUpClock::Mark("runtime made");
    }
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
    if (!SetRecordFields(line) || !ApplySettings(runtime, line)) {
        return 2;
    }
    session->sound = std::make_unique<SoundDevice>(!line.headless);
    Game::Replays::Install(runtime);
    std::optional<Game::FightReplay> replay;
    if (std::optional<Game::FightReplay::Decoded> asked = AskedReplay(line)) {
        if (const auto* refusal = std::get_if<Game::FightReplay::Refusal>(&*asked)) {
            Engine::Log::Error(refusal->Message());
            std::fprintf(stderr, "%s\n", refusal->Message().c_str());
            // The page's link is the player's: the game starts as usual and says why there is no replay.
            if (!IsBrowserPage()) {
                return 2;
            }
            TellPageNote(Engine::Words::Get(refusal->WordKey()));
        } else {
            replay = std::get<Game::FightReplay>(std::move(*asked));
        }
    }
    std::optional<Game::NovicePlayer> novice;
    // A replay's fight steers by what it recorded: a bot would only draw the world's dice out of turn.
    if (!replay) {
        // Made before the scene, so each bot steers in the same physics step as the controller it drives.
        // In a match against another device the bot plays whichever seat the room gives, once it is known.
        for (const int player : line.netServer.empty() ? line.autopilots : std::vector<int>{}) {
            Game::Autopilot::Enable(runtime.GetScene(), player == 2);
        }
        if (const auto kind = Game::NovicePlayer::Parse(line.novice)) {
            novice = Game::NovicePlayer::Start(runtime.GetScene(), *kind);
        }
        for (const int player : line.invincible) {
            Game::Invincibility::Set(player, true);
        }
    }
    const std::string scene = !line.scene.empty()       ? line.scene
                              : !line.netServer.empty() ? std::string("MainMenu")
                                                        : StartingScene(runtime);
    if (replay) {
        Game::Replays::Current()->Play(std::move(*replay));
        if (!Game::Replays::Current()->Playing()) {
            return 1;
        }
    } else if (!runtime.Scenes().LoadNow(scene)) {
        return 1;
    }
    if (!line.headless) {
        StartUpClock::Mark("first scene loaded");
    }
    session->input = std::make_unique<FrameInput>(runtime, line);
    session->input->SetNovice(novice);
    if (!session->input->Ready()) {
        return 2;
    }
    const bool drawn = !line.headless || !line.screenshot.empty();
    if (!drawn && !line.netServer.empty()) {
        return RunHeadlessNet(runtime, line);
    }
    return drawn ? RunWindowed(std::move(session)) : RunHeadless(runtime, line);
}

} // namespace

int main(int argc, char** argv) {
    try {
        auto session = std::make_unique<Session>();
        session->line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
        const int code = Run(std::move(session));
        if (code != 0) {
            TellPageTheGameStopped("the game could not start (exit code " + std::to_string(code) + ")");
        }
        return code;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "%s\n%s", error.what(), CommandLine::Usage());
        TellPageTheGameStopped(error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game stopped on an error: %s\n", error.what());
        TellPageTheGameStopped(error.what());
        return 1;
    }
}
