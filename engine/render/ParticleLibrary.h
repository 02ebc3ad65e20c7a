#pragma once

#include "engine/render/ParticleDefinition.h"

#include <filesystem>
#include <string>

namespace Engine {

// The named effects of assets/particles/*.json, each file read once per run.
class ParticleLibrary {
public:
    // Throws DataError naming the file and the JSON path of the first problem.
    static ParticleDefinition LoadFile(const std::filesystem::path& file);
    static std::filesystem::path FileOf(const std::string& name);
    // Empty when the name is unsafe or the file is missing or malformed; the problem is logged once.
    static const ParticleDefinition* Find(const std::string& name);
};

} // namespace Engine
