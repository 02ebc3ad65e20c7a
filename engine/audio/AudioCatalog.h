#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace Engine {

class SoundBank;
struct AudioPlay;

// The names of the game's sounds and how long each clip lasts: enough to check what the game asks for
// and to know when a recorded sound would have ended, without rendering a sample.
struct AudioCatalog {
    std::map<std::string, double> clipSeconds;
    std::set<std::string> tracks;

    static AudioCatalog FromBank(const SoundBank& bank);
    // Reads the definitions only, so a headless run starts at once. An unusable file is logged and
    // lasts no time, as the bank would make it silence.
    static AudioCatalog ReadFolders(const std::filesystem::path& clipFolder,
                                    const std::filesystem::path& trackFolder);

    bool Knows(const AudioPlay& play) const;
    // 0 for a clip the catalog does not know.
    double ClipSeconds(const std::string& clip) const;
};

} // namespace Engine
