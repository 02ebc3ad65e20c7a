// A scene or template file: every object and component field the registry knows can be named in it.
#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Runtime& runtime = Fuzz::SharedRuntime();
    try {
        const nlohmann::json document = Engine::ParseJson(Fuzz::Text(data, size), "fuzz.json");
        Engine::SceneLoader loader(runtime.Templates());
        loader.BuildScene(document, "fuzz.json");
    } catch (const Engine::DataError&) {
    }
    return 0;
}
