// A file of vector-shape sprites.
#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/render/ShapeDefinition.h"
#include "fuzz/FuzzSupport.h"

// Bad input may be refused with either a DataError or a ShapeError; an exception of another type
// escapes and libFuzzer reports a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Engine::ParseShapeDefinitionFile(Engine::ParseJson(Fuzz::Text(data, size), "sprites.json"),
                                         "sprites.json");
    } catch (const Engine::DataError&) {
    } catch (const Engine::ShapeError&) {
    }
    return 0;
}
