#pragma once

#include "engine/audio/SynthClip.h"
#include "engine/audio/TrackDefinition.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

// Every sound of the game, from two folders of definitions: clips rendered at load, tracks kept as
// definitions for MusicStream. Names are the file names without ".json". A file that cannot be used
// becomes silence and a line in Errors(), so one bad definition never stops the game.
class SoundBank {
public:
    static SoundBank Load(const std::string& clipFolder, const std::string& trackFolder,
                          int sampleRate = SynthClip::DefaultSampleRate, int channels = 1);
    // The same sounds with the clips still to render: a game shows its first picture first and renders
    // them a little at a time (RenderSome), or one at once when it is wanted before (Finish).
    static SoundBank Read(const std::string& clipFolder, const std::string& trackFolder,
                          int sampleRate = SynthClip::DefaultSampleRate, int channels = 1);

    // About `work` sample frames of rendering (see SynthClip::Rendering); true once no clip waits. The
    // name of each clip it finished goes to `finished`.
    bool RenderSome(int64_t work, std::vector<std::string>& finished);
    // Renders the clip now if it still waits; false when no such clip waits.
    bool Finish(const std::string& name);
    // The clips still to render, with their lengths in seconds.
    std::map<std::string, double> PendingSeconds() const;

    // Silence for a name without a usable definition (or one still to render).
    const SynthClip& Clip(const std::string& name) const;
    // An empty track, which streams silence, for a name without a usable definition.
    const TrackDefinition& Track(const std::string& name) const;

    const std::map<std::string, SynthClip>& Clips() const { return clips_; }
    const std::map<std::string, TrackDefinition>& Tracks() const { return tracks_; }
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    template <class Item, class ReadItem>
    void LoadFolder(const std::string& folder, std::map<std::string, Item>& items, const Item& fallback,
                    ReadItem read);

    std::map<std::string, SynthClip> clips_;
    std::map<std::string, SynthClip::Rendering> pending_;
    std::map<std::string, TrackDefinition> tracks_;
    std::vector<std::string> errors_;
    SynthClip silence_ = SynthClip::Silence();
    TrackDefinition emptyTrack_;
};

} // namespace Engine
