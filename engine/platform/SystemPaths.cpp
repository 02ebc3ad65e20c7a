#include "engine/platform/SystemPaths.h"

#include "engine/platform/BrowserStorage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace Engine {

std::filesystem::path SystemPaths::PreferenceFolder() {
#ifdef __EMSCRIPTEN__
    // SDL's folder would be in the page's memory only; this one is mounted on browser storage.
    return BrowserStorage::Folder;
#else
    char* path = SDL_GetPrefPath("RagdollBrawl", "RagdollBrawl");
    if (!path) {
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
#endif
}

std::filesystem::path SystemPaths::ProgramFolder() {
#ifdef __EMSCRIPTEN__
    // The page's file system has no program file; its data sits at fixed preload paths.
    return {};
#else
    char* path = SDL_GetBasePath();
    if (!path) {
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
#endif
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
