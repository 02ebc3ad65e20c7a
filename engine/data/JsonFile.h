#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Engine {

// Reads and parses a JSON data file; a missing or malformed file is a DataError naming it.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);
// The file's path as error messages show it: relative to the asset folder where it lies inside.
std::string DisplayName(const std::filesystem::path& file);

} // namespace Engine
