#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Writes the bytes as the whole file, checking every write and the close (a full disk shows in either);
// nothing when they are all in the file, else why not. A regular file left half written is removed, so a
// failure never leaves a short picture or report that looks whole.
std::optional<std::string> WriteWholeFile(const std::filesystem::path& file, const std::string& bytes);

// Adds the bytes at the end of the file, checked the same way; a failed append is cut back off, so the
// file never ends in half a line.
std::optional<std::string> AppendToFile(const std::filesystem::path& file, const std::string& bytes);

} // namespace Engine
