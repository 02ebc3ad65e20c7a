#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where the data files are: the command line's folder if it names one; else an installed game's
// share/ragdoll-brawl/assets beside its bin/; else the folder baked in at build time (the source tree's
// assets/, or the page's preloaded /assets in the browser).
class AssetPaths {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Scene(const std::string& name) {
        return Root() / "scenes" / (name + ".json");
    }
    static std::filesystem::path Template(const std::string& name) {
        return Root() / "templates" / (name + ".json");
    }
    // Names that data or the command line give must stay inside the asset folder.
    static bool IsSafeName(const std::string& name);
    static std::filesystem::path BuildList() { return Root() / "scenes" / "build.json"; }
    static std::filesystem::path Settings() { return Root() / "settings.json"; }
    // The text font: a fonts/ folder beside the asset folder (installed games, the page's data), else the
    // one the build copied.
    static std::filesystem::path FontFile();
};

} // namespace Engine
