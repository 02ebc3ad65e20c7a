#include "engine/data/JsonFile.h"

#include "engine/core/DataError.h"
#include "engine/data/AssetPaths.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::string DisplayName(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path relative =
        std::filesystem::relative(file, AssetPaths::Root().parent_path(), error);
    const std::string text = relative.generic_string();
    return error || text.empty() || text.starts_with("..") ? file.generic_string() : text;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw DataError(DisplayName(file), "", "cannot open the file");
    }
    std::stringstream text;
    text << stream.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw DataError(DisplayName(file), "", std::string("not valid JSON (") + error.what() + ")");
    }
}

} // namespace Engine
