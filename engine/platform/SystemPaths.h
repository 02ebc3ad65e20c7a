#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where the platform wants the game's own files, and what language the device speaks.
class SystemPaths {
public:
    // The per-user folder for the preference store (made if missing); empty if the platform has none.
    static std::filesystem::path PreferenceFolder();
    // The folder the running program was started from; empty when the platform cannot tell.
    static std::filesystem::path ProgramFolder();
    // The device's language as a two-letter code in lower case ("en", "ru"); "en" when unknown.
    static std::string SystemLanguage();
};

} // namespace Engine
