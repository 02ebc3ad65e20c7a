#include "engine/data/AssetPaths.h"

#include <cctype>

namespace Engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = RB_ASSET_DIR;
    return root;
}
} // namespace

const std::filesystem::path& AssetPaths::Root() {
    return RootPath();
}

bool AssetPaths::IsSafeName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return false;
    }
    for (char c : name) {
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
