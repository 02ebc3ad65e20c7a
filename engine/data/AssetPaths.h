#pragma once

#include <filesystem>

namespace Engine {

// Where the data files are: the source tree's assets/ unless the command line points elsewhere.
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
};

} // namespace Engine
