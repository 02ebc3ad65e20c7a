#pragma once

#include "engine/platform/FileRead.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// Deeper than any data file of the game nests; what reads a document walks it recursively.
inline constexpr size_t MaxJsonDepth = 64;

// Parses the JSON text of a data file. Malformed text, numbers beyond a double (1e400) and nesting deeper
// than MaxJsonDepth are DataErrors naming the file and the JSON path where they were met.
nlohmann::json ParseJson(const std::string& text, const std::string& fileName);
// Reads and parses a JSON data file; a missing, malformed or oversized file, or one that is not a regular
// file, is a DataError naming it.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, FileLimit limit = FileLimits::Data);
// The file's path as error messages show it: relative to the asset folder where it lies inside.
std::string DisplayName(const std::filesystem::path& file);

} // namespace Engine
