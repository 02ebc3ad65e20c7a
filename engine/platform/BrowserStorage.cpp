#include "engine/platform/BrowserStorage.h"

#include "engine/platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

namespace {

// Whether the page could mount and read the store; set by the page's script before main runs.
bool MountedByPage() {
    return EM_ASM_INT({ return Module.rbStorage && Module.rbStorage.mounted ? 1 : 0; }) != 0;
}

} // namespace

void BrowserStorage::AfterSave(const std::filesystem::path& folder) {
    if (folder != Folder) {
        return;
    }
    if (!Available()) {
        static bool told = false;
        if (!told) {
            told = true;
            Log::Warning("Browser storage is not available: progress is kept only until the page closes");
        }
        return;
    }
    // The write-back finishes after this frame; a failure is reported by the page's script.
    EM_ASM({ Module.rbStorage.persist(); });
}

bool BrowserStorage::Available() {
    return MountedByPage() && EM_ASM_INT({ return Module.rbStorage.refused ? 0 : 1; }) != 0;
}

#else

void BrowserStorage::AfterSave(const std::filesystem::path&) {}

bool BrowserStorage::Available() {
    return false;
}

#endif

} // namespace Engine
