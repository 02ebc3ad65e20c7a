// prefs.json as a damaged disk or a hand edit leaves it.
#include "engine/platform/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SharedRuntime();
    try {
        Engine::PreferenceStore::ParseFile(Fuzz::Text(data, size), "prefs.json");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
