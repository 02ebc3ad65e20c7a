/*
 * Drives the opacity of a full-screen image from one alpha value. Flash raises alpha, OnFrame
 * lowers it until it reaches zero, and both call Show to copy it to the image.
 */
#include "game/hud/ImpactFlash.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/UIImage.h"
#include "game/progress/GameData.h"

#include <algorithm>

namespace Game {

Engine::Handle<ImpactFlash> ImpactFlash::instance;

ImpactFlash* ImpactFlash::Instance() {
    return Engine::Singleton::Find(instance);
}

void ImpactFlash::Flash(float amount) {
    ImpactFlash* flash = Instance();
    if (!flash || !GameData::Instance()->screenEffects) {
        return;
    }
    // The stronger flash wins instead of adding up: with a peak of 0.35, an amount of 0.5 asks for
    // 0.175 and leaves a current 0.3 unchanged.
    flash->alpha = std::max(flash->alpha, flash->peakAlpha * std::clamp(amount, 0.0f, 1.0f));
    flash->Show();
}

void ImpactFlash::OnFirstFrame() {
    image_ = Object().GetComponent<Engine::UIImage>();
    Show();
}

void ImpactFlash::OnFrame(float /*deltaTime*/) {
    if (alpha <= 0.0f) {
        return;
    }
    // A peak of 0.35 over 0.18 seconds loses about 1.94 per second; the test avoids dividing by
    // zero.
    const float fadePerSecond = fadeTime > 0.0f ? peakAlpha / fadeTime : peakAlpha;
    alpha = std::max(0.0f, alpha - fadePerSecond * Engine::Runtime::Current().GetTime().unscaledDeltaTime);
    if (!GameData::Instance()->screenEffects) {
        alpha = 0.0f;
    }
    Show();
}

void ImpactFlash::Show() {
    if (Engine::UIImage* image = image_.Get()) {
        image->color.a = alpha;
    }
}

} // namespace Game
