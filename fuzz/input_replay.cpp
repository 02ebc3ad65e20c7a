// An --input replay file of axis values and touches.
#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/input/Input.h"
#include "fuzz/FuzzSupport.h"
#include "game/control/InputReplay.h"

// SharedRuntime is called for its effects: setup on the first input, a cleared log on each.
// DataError is the accepted answer to bad input; other exceptions escape and stop the fuzzer as a
// crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SharedRuntime();
    try {
        Game::InputReplay replay =
            Game::InputReplay::Parse(Engine::ParseJson(Fuzz::Text(data, size), "replay.json"), "replay.json");
        Engine::Input input;
        replay.Feed(input, 1.0e9);
    } catch (const Engine::DataError&) {
    }
    return 0;
}
