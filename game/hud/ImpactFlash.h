#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class UIImage;
}

namespace Game {

// A short flash over the fight after a heavy hit: the image on the same object, across the screen, shows
// for a moment and fades. Fades in real time, so it never hangs over a pause or the slow motion.
class ImpactFlash : public Engine::Component {
public:
    // Opacity at full strength.
    float peakAlpha = 0.35f;
    // Seconds of real time from the peak to nothing.
    float fadeTime = 0.18f;
    // Opacity now.
    float alpha = 0.0f;

    // A flash of 0..1 of full strength, unless the player has switched screen effects off.
    static void Flash(float amount);
    static ImpactFlash* Instance();

    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

private:
    void Show();

    static Engine::Handle<ImpactFlash> instance;
    Engine::Handle<Engine::UIImage> image_;
};

} // namespace Game
