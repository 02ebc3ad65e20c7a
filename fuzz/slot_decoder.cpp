// The enciphered save slot as the preference file holds it: deciphered, parsed and checked as a record.
#include "common/Crypto.h"
#include "engine/core/DataError.h"
#include "engine/data/JsonFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/progress/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string slot = Fuzz::Text(data, size);
    try {
        const std::string text =
            Common::Crypto::Decrypt(slot, "fuzz-pass", "fuzz-salt-13c", "SHA1", 2, "fuzz-iv-16-bytes", 256);
        if (!text.empty()) {
            Game::GameData::ValidateStoredJson(Engine::ParseJson(text, "slot"));
        }
    } catch (const Common::CryptoError&) {
    } catch (const Engine::DataError&) {
    }
    // The deciphered text is also fuzzed directly, since random bytes rarely survive the padding check.
    try {
        Game::GameData::ValidateStoredJson(Engine::ParseJson(slot, "slot"));
    } catch (const Engine::DataError&) {
    }
    return 0;
}
