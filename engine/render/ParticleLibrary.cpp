/*
 * Turns an effect name into a definition read from its JSON file, and remembers failures as well
 * as successes. Find asks a map by name, then a map by path, and only a miss in both reaches
 * TryLoad, which turns a bad name or a DataError into a log line and an empty result. Both maps
 * change without a lock, so calls to Find must not overlap.
 */
#include "engine/render/ParticleLibrary.h"

#include "engine/core/DataError.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/Log.h"

#include <functional>
#include <map>
#include <optional>

namespace Engine {

ParticleDefinition ParticleLibrary::LoadFile(const std::filesystem::path& file) {
    const nlohmann::json document = ReadJsonFile(file);
    FieldReader reader(DisplayName(file), [](const std::string&) { return nullptr; });
    return ReadParticleDefinition(document, reader);
}

std::filesystem::path ParticleLibrary::FileOf(const std::string& name) {
    return AssetPaths::Root() / "particles" / (name + ".json");
}

namespace {

std::optional<ParticleDefinition> TryLoad(const std::string& name, const std::filesystem::path& file) {
    if (!AssetPaths::IsSafeName(name)) {
        Log::Error("Particle effect name \"" + name + "\" is not a plain name under assets/particles");
        return std::nullopt;
    }
    try {
        return ParticleLibrary::LoadFile(file);
    } catch (const DataError& error) {
        Log::Error(std::string(error.what()) + " (the effect keeps its own definition)");
        return std::nullopt;
    }
}

} // namespace

const ParticleDefinition* ParticleLibrary::Find(const std::string& name) {
    // By name while the asset root stays: every blood splash of a fight asks, and making its path allocates.
    static std::string namedUnder;
    static std::map<std::string, const ParticleDefinition*, std::less<>> named;
    if (AssetPaths::Root().native() != namedUnder) {
        // Only pointers go; the definitions stay in `loaded`, so returning to an earlier root
        // reads no file twice.
        named.clear();
        namedUnder = AssetPaths::Root().native();
    }
    if (const auto known = named.find(name); known != named.end()) {
        return known->second;
    }
    // By path, so a test or a mod that points the asset root elsewhere reads its own files.
    static std::map<std::filesystem::path, std::optional<ParticleDefinition>> loaded;
    const std::filesystem::path file = FileOf(name);
    auto found = loaded.find(file);
    if (found == loaded.end()) {
        // A failed load is stored as an empty optional, so it is neither retried nor logged again.
        found = loaded.emplace(file, TryLoad(name, file)).first;
    }
    // Map nodes do not move and nothing is erased here, so this pointer stays valid as more
    // effects load.
    const ParticleDefinition* definition = found->second ? &*found->second : nullptr;
    named.emplace(name, definition);
    return definition;
}

} // namespace Engine
