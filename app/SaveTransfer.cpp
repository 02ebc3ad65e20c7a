#include "app/SaveTransfer.h"

#include "engine/platform/Log.h"
#include "game/progress/GameData.h"

#include <fstream>
#include <sstream>

int ExportSave(const std::string& file) {
    const Game::GameData* record = Game::GameData::Instance();
    std::ofstream stream(file);
    stream << record->ToStoredJson().dump(2) << "\n";
    if (!stream) {
        Engine::Log::Error("Cannot write the saved game to " + file);
        return 1;
    }
    Engine::Log::Info("Saved game written to " + file);
    return 0;
}

int ImportSave(const std::string& file) {
    std::ifstream stream(file);
    if (!stream) {
        Engine::Log::Error("Cannot open " + file);
        return 1;
    }
    std::stringstream text;
    text << stream.rdbuf();
    const nlohmann::json stored = nlohmann::json::parse(text.str(), nullptr, false);
    if (stored.is_discarded()) {
        Engine::Log::Error(file + " is not valid JSON; the saved game was left as it was");
        return 1;
    }
    if (const auto problem = Game::GameData::ValidateStoredJson(stored)) {
        Engine::Log::Error(file + ": " + *problem + "; the saved game was left as it was");
        return 1;
    }
    Game::GameData* record = Game::GameData::Instance();
    record->ReadStoredJson(stored);
    record->SaveGame();
    Engine::Log::Info("Saved game restored from " + file);
    return 0;
}
