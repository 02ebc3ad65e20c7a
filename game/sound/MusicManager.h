#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class MusicSource;
}

namespace Game {

// One music track per scene on the output of the manager's own object, started afresh on every scene
// load: track 0 for the scene at build index 1, one of tracks 1 to 3 at random elsewhere. One lives
// across scene loads; the record's Music flag mutes it.
class MusicManager : public Engine::Component {
public:
    std::vector<std::string> musicClip;
    Engine::Handle<Engine::MusicSource> source;
    int curClip = 0;

    static MusicManager* Instance();

    // Mutes the output while the record's Music flag is off.
    void SetVolume();
    // Starts track curClip from its beginning.
    void PlayAudio();

    void OnFirstFrame() override;
    void OnSceneLoaded(int buildIndex) override;

    static constexpr int MenuSceneIndex = 1;
    static constexpr int FirstSceneTrack = 1;
    static constexpr int LastSceneTrack = 3;

private:
    static Engine::Handle<MusicManager> instance;
};

} // namespace Game
