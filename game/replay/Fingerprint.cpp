#include "game/replay/Fingerprint.h"

#include "engine/data/AssetPaths.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Game::Fingerprint {

namespace {

constexpr uint64_t FnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t FnvPrime = 0x100000001b3ull;

void Mix(uint64_t& hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<uint8_t>(byte)) * FnvPrime;
    }
    // The length ends each piece, so two pieces cannot run together into the same bytes.
    for (size_t length = bytes.size(), i = 0; i < 8; ++i, length >>= 8) {
        hash = (hash ^ (length & 0xFF)) * FnvPrime;
    }
}

// The files of a folder that a fight is built from, by name, in one order everywhere.
std::vector<std::filesystem::path> FightFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

uint64_t Compute() {
    uint64_t hash = FnvOffset;
    Mix(hash, std::to_string(FightCodeVersion));
    for (const char* folder : {"scenes", "templates"}) {
        for (const std::filesystem::path& file : FightFiles(Engine::AssetPaths::Root() / folder)) {
            Mix(hash, std::string(folder) + "/" + file.filename().string());
            try {
                Mix(hash, Engine::ReadRegularFile(file, Engine::FileLimits::Data));
            } catch (const std::exception& error) {
                // Then no replay of this build matches another's, which is what a broken data folder
                // deserves.
                Engine::Log::Warning("The fight fingerprint could not read " + file.string() + ": " +
                                     error.what());
                Mix(hash, "?");
            }
        }
    }
    return hash;
}

} // namespace

uint64_t Simulation() {
    static std::optional<uint64_t> cached;
    static std::filesystem::path cachedRoot;
    if (!cached || cachedRoot != Engine::AssetPaths::Root()) {
        cachedRoot = Engine::AssetPaths::Root();
        cached = Compute();
    }
    return *cached;
}

} // namespace Game::Fingerprint
