#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class AudioSource;
}

namespace Game {

// The shared effects of the whole game (clicks, hits, explosions, jingles) on the output of the manager's
// own object. One lives across scene loads; every effect obeys the record's Sound flag.
class SoundManager : public Engine::Component {
public:
    std::string failSound;
    std::string winSound;
    std::vector<std::string> hitSounds;
    std::string clickSound;
    std::string gongSound;
    std::string noDamageSound;
    std::string explosionSound;
    Engine::Handle<Engine::AudioSource> source;

    static SoundManager* Instance();

    void PlayClick();
    // One of the hit sounds, at random.
    void PlayHit();
    void PlayNoDamage();
    // The main clip of the output, restarted: an explosion cuts off a gong and the reverse.
    void PlayExplosion();
    void PlayWin();
    void PlayFail();
    void PlayGong();

    void OnCreate() override;

private:
    bool CanPlay() const;
    void PlayOneShot(const std::string& clip);
    void PlayMain(const std::string& clip);

    static Engine::Handle<SoundManager> instance;
};

} // namespace Game
