/*
 * Settles the asset folder on first use and keeps it in one static path. SetRoot replaces that
 * path, and later lookups, the font's included, follow the new folder.
 */
#include "engine/data/AssetPaths.h"

#include "engine/platform/SystemPaths.h"

#include <cctype>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* FontName = "DejaVuSans.ttf";

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // absent.
    return std::filesystem::exists(path, error);
}

std::filesystem::path DefaultRoot() {
    const std::filesystem::path program = SystemPaths::ProgramFolder();
    if (!program.empty()) {
        const std::filesystem::path installed = program / ".." / "share" / "ragdoll-brawl" / "assets";
        // Looks for a file the game needs, so an empty folder of the right name is not taken.
        if (Exists(installed / "scenes" / "build.json")) {
            return installed.lexically_normal();
        }
    }
    return RB_ASSET_DIR;
}

std::filesystem::path& RootPath() {
    static std::filesystem::path root = DefaultRoot();
    return root;
}

} // namespace

std::filesystem::path AssetPaths::FontFile() {
    const std::filesystem::path beside = Root().parent_path() / "fonts" / FontName;
    return Exists(beside) ? beside : std::filesystem::path(RB_FONT_DIR) / FontName;
}

const std::filesystem::path& AssetPaths::Root() {
    return RootPath();
}

bool AssetPaths::IsSafeName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return false;
    }
    for (char c : name) {
        // The cast matters: isalnum is undefined for negative chars. Dots are refused, so
        // "levels/one" passes and "one.json" does not.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ')) {
            return false;
        }
    }
    return true;
}

void AssetPaths::SetRoot(const std::filesystem::path& root) {
    RootPath() = root;
}

} // namespace Engine
