/*
 * Reads clip and track definitions from two folders and serves them by name. Read parses the clips
 * into pending_ as unfinished renderings, and RenderSome or Finish moves each one to clips_ once
 * its samples are done; a clip whose file failed goes straight to clips_ as silence. Tracks are
 * only parsed, since nothing here renders them. Lookups of names not found fall back to the bank's
 * own silent clip or empty track.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/ClipParser.h"
#include "engine/audio/SynthError.h"
#include "engine/audio/TrackParser.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>

namespace Engine {

namespace {

// The share of work RenderSome gives one clip before it looks at the budget again.
constexpr int64_t RenderPiece = 4096;

// Sorted, so loading and its error lines do not depend on the order the file system lists files in.
std::vector<std::filesystem::path> DefinitionFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The scan does not enter subfolders, and the extension must match in case, so "Hit.JSON"
        // is passed over.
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
        // The assignment below happens only if read returns, so a file that throws SynthError
        // keeps the fallback and still gets an entry under its name.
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
    SoundBank bank = Read(clipFolder, trackFolder, sampleRate, channels);
    std::vector<std::string> finished;
    bank.RenderSome(std::numeric_limits<int64_t>::max(), finished);
    return bank;
}

SoundBank SoundBank::Read(const std::string& clipFolder, const std::string& trackFolder, int sampleRate,
                          int channels) {
    SoundBank bank;
    bank.silence_ = SynthClip::Silence(sampleRate, channels);
    // An empty optional marks a file that failed to load; a default ClipDefinition could not be
    // told from a real one.
    std::map<std::string, std::optional<ClipDefinition>> definitions;
    bank.LoadFolder(clipFolder, definitions, std::optional<ClipDefinition>{}, [](const std::string& path) {
        return std::optional<ClipDefinition>(LoadClipFile(path));
    });
    for (auto& [name, definition] : definitions) {
        if (definition) {
            bank.pending_.emplace(name, SynthClip::Rendering(*definition, sampleRate, channels));
        } else {
            bank.clips_.emplace(name, bank.silence_);
        }
    }
    bank.LoadFolder(trackFolder, bank.tracks_, bank.emptyTrack_, LoadTrackFile);
    return bank;
}

bool SoundBank::RenderSome(int64_t work, std::vector<std::string>& finished) {
    while (!pending_.empty() && work > 0) {
        // Pieces go to the first name in map order until that clip is done. A budget of 10000 is
        // handed out as 4096, 4096 and 1808, and a clip that ends early is still charged its whole
        // piece.
        const auto next = pending_.begin();
        // A clip's first piece starts no sooner than needed, so a small budget still moves on.
        const int64_t piece = std::min(work, RenderPiece);
        work -= piece;
        if (next->second.Advance(piece)) {
            clips_.insert_or_assign(next->first, next->second.Take());
            // The name has to be copied out before erase destroys the key.
            finished.push_back(next->first);
            pending_.erase(next);
        }
    }
    return pending_.empty();
}

// The true result is the caller's only notice, because RenderSome will not list this clip later.
bool SoundBank::Finish(const std::string& name) {
    const auto found = pending_.find(name);
    if (found == pending_.end()) {
        return false;
    }
    found->second.Advance(std::numeric_limits<int64_t>::max());
    clips_.insert_or_assign(name, found->second.Take());
    pending_.erase(found);
    return true;
}

std::map<std::string, double> SoundBank::PendingSeconds() const {
    std::map<std::string, double> seconds;
    for (const auto& [name, rendering] : pending_) {
        seconds[name] = rendering.Seconds();
    }
    return seconds;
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
