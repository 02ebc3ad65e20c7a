#include "engine/audio/SoundBank.h"

#include "engine/audio/ClipParser.h"
#include "engine/audio/SynthError.h"
#include "engine/audio/TrackParser.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

namespace {

// Sorted, so loading and its error lines do not depend on the order the file system lists files in.
std::vector<std::filesystem::path> DefinitionFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

template <class Item, class ReadItem>
void SoundBank::LoadFolder(const std::string& folder, std::map<std::string, Item>& items,
                           const Item& fallback, ReadItem read) {
    std::vector<std::filesystem::path> files;
    try {
        files = DefinitionFiles(folder);
    } catch (const std::filesystem::filesystem_error& error) {
        errors_.push_back(folder + ": cannot list the folder: " + error.code().message());
        return;
    }
    for (const std::filesystem::path& file : files) {
        Item item = fallback;
        try {
            item = read(file.string());
        } catch (const SynthError& error) {
            errors_.push_back(error.what());
        }
        items.emplace(file.stem().string(), std::move(item));
    }
}

SoundBank SoundBank::Load(const std::string& clipFolder, const std::string& trackFolder, int sampleRate,
                          int channels) {
    SoundBank bank;
    bank.silence_ = SynthClip::Silence(sampleRate, channels);
    bank.LoadFolder(clipFolder, bank.clips_, bank.silence_, [&](const std::string& path) {
        return SynthClip::Render(LoadClipFile(path), sampleRate, channels);
    });
    bank.LoadFolder(trackFolder, bank.tracks_, bank.emptyTrack_, LoadTrackFile);
    return bank;
}

const SynthClip& SoundBank::Clip(const std::string& name) const {
    const auto found = clips_.find(name);
    return found != clips_.end() ? found->second : silence_;
}

const TrackDefinition& SoundBank::Track(const std::string& name) const {
    const auto found = tracks_.find(name);
    return found != tracks_.end() ? found->second : emptyTrack_;
}

} // namespace Engine
