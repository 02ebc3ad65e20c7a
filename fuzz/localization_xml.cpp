// The localisation file, read through the store exactly as a scene's store reads it.
#include "engine/data/AssetPaths.h"
#include "fuzz/FuzzSupport.h"
#include "gui/locale/LocalizationManager.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::SharedRuntime();
    static const bool rooted = [] {
        std::filesystem::create_directories(Fuzz::ScratchFolder() / "assets" / "locale");
        Engine::AssetPaths::SetRoot(Fuzz::ScratchFolder() / "assets");
        return true;
    }();
    (void)rooted;
    std::ofstream(Fuzz::ScratchFolder() / "assets" / "locale" / "Fuzz.xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    LocalizationManager store;
    store.languageFile = "Fuzz";
    // Creation reads the file, as a scene's store does when it comes to life.
    store.OnCreate();
    store.GetWord("EN", "Level");
    store.GetWord("RU", "Level");
    return 0;
}
