#pragma once

#include <filesystem>

namespace Engine {

// The preference folder of the browser build lives in the page's memory; the page mounts browser
// storage (IndexedDB) on it and reads it in before the game starts. After each save the folder is
// written back. A browser that refuses storage (private windows, a full quota) leaves the game playing
// without saving: that is logged, and the page says so once on screen. Outside the browser this does
// nothing: the preference folder is on disk already.
class BrowserStorage {
public:
    // Where the page mounts the store; the page's script uses the same path.
    static constexpr const char* Folder = "/prefs";

    // Called after the preference store has written its files into `folder`.
    static void AfterSave(const std::filesystem::path& folder);
    // False once the browser has refused the store, at start or on a write-back.
    static bool Available();
};

} // namespace Engine
