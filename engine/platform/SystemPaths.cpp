#include "engine/platform/SystemPaths.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace Engine {

std::filesystem::path SystemPaths::PreferenceFolder() {
    char* path = SDL_GetPrefPath("RagdollBrawl", "RagdollBrawl");
    if (!path) {
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::string SystemPaths::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = locales && locales[0].language ? locales[0].language : "en";
    SDL_free(locales);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language.size() >= 2 ? language.substr(0, 2) : "en";
}

} // namespace Engine
