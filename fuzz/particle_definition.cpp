// A particle effect file, which loads in the middle of a fight at the first hit that plays it.
#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/render/ParticleDefinition.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const nlohmann::json document = Engine::ParseJson(Fuzz::Text(data, size), "particles.json");
        Engine::FieldReader reader("particles.json", [](const std::string&) { return nullptr; });
        Engine::ReadParticleDefinition(document, reader);
    } catch (const Engine::DataError&) {
    }
    return 0;
}
