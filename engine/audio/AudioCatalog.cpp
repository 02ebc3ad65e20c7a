/*
 * Builds the list of sound names and clip lengths, either from a loaded SoundBank or straight from
 * the JSON definitions on disk. Both ways fill the same two containers, which Knows and
 * ClipSeconds then query. A name is the file name without its extension when read from folders.
 */
#include "engine/audio/AudioCatalog.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipParser.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SynthError.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace Engine {

namespace {

std::set<std::filesystem::path> DefinitionFiles(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of
    // throwing, so the result is an empty set and a warning.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.insert(entry.path());
        }
    }
    if (error) {
        Log::Warning(folder.string() + ": cannot list the sound folder: " + error.message());
    }
    return files;
}

double DefinedSeconds(const std::filesystem::path& file) {
    try {
        return std::clamp(LoadClipFile(file.string()).duration, 0.0f, ClipDefinition::MaxDuration);
    } catch (const SynthError& error) {
        Log::Warning(error.what());
        // The clip is still listed, with length 0, so Knows accepts its name and no second warning
        // about a missing sound follows.
        return 0.0;
    }
}

} // namespace

AudioCatalog AudioCatalog::FromBank(const SoundBank& bank) {
    AudioCatalog catalog;
    for (const auto& [name, clip] : bank.Clips()) {
        catalog.clipSeconds[name] = clip.Seconds();
    }
    // Clips still waiting to be rendered are added too, so the catalog is complete before
    // rendering ends.
    for (const auto& [name, seconds] : bank.PendingSeconds()) {
        catalog.clipSeconds[name] = seconds;
    }
    for (const auto& [name, track] : bank.Tracks()) {
        catalog.tracks.insert(name);
    }
    return catalog;
}

AudioCatalog AudioCatalog::ReadFolders(const std::filesystem::path& clipFolder,
                                       const std::filesystem::path& trackFolder) {
    AudioCatalog catalog;
    for (const std::filesystem::path& file : DefinitionFiles(clipFolder)) {
        catalog.clipSeconds[file.stem().string()] = DefinedSeconds(file);
    }
    for (const std::filesystem::path& file : DefinitionFiles(trackFolder)) {
        // Tracks need only their names, so these files are never parsed here.
        catalog.tracks.insert(file.stem().string());
    }
    return catalog;
}

bool AudioCatalog::Knows(const AudioPlay& play) const {
    // Music and clips are looked up separately: a track's name is unknown when played as an
    // effect.
    return play.kind == AudioKind::Music ? tracks.contains(play.clip) : clipSeconds.contains(play.clip);
}

double AudioCatalog::ClipSeconds(const std::string& clip) const {
    const auto found = clipSeconds.find(clip);
    return found != clipSeconds.end() ? found->second : 0.0;
}

} // namespace Engine
