#include "game/combat/DamageReceiver.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Combatant.h"
#include "game/combat/FightTally.h"
#include "game/combat/Invincibility.h"

#include <algorithm>

namespace Game {

namespace {

// Red overdriven far past 1, so the flash holds for a moment before the fade brings it back into range.
constexpr Engine::Color FlashColor{255.0f, 0.0f, 0.0f, 1.0f};
constexpr float FadeTime = 5.0f;
// The flash holds for this share of the fade time before fading.
constexpr float HoldShare = 0.1f;
constexpr const char* FadeName = "SmoothColor";

} // namespace

void DamageReceiver::OnFirstFrame() {
    // Made before the first blow, so no frame of the fight pays for it.
    FightTally::Instance();
    sprite = Object().GetComponent<Engine::SpriteRenderer>();
    line = Object().GetComponent<Engine::LineRenderer>();
    // The fighter's tint was applied at its creation, so this is the colour a flash fades back to.
    if (sprite) {
        partColor = sprite->color;
    }
    stickMan = Object().Root()->GetComponent<Combatant>();
}

void DamageReceiver::ReceiveDamage(float damage, const std::string& hitText) {
    if (stickMan && Invincibility::Protects(*stickMan)) {
        return;
    }
    if (Combatant* fighter = stickMan.Get()) {
        const float before = fighter->Dead ? 0.0f : fighter->curhp();
        fighter->SetCurhp(fighter->curhp() - damage);
        FightTally::Take(*fighter, before, damage, hitText);
        // Every damaging hit makes the victim let go, the killing one too.
        fighter->DropWeapons();
    }
    if (sprite) {
        sprite->color = FlashColor;
    }
    SetLineColor(FlashColor);
    if (sprite) {
        StopSequence(FadeName);
        SmoothColor(sprite->color, partColor, FadeTime);
    }
}

void DamageReceiver::TakeTint() {
    if (!sprite) {
        return;
    }
    StopSequence(FadeName);
    partColor = sprite->color;
    SetLineColor(partColor);
}

void DamageReceiver::SmoothColor(Engine::Color /*startColor*/, Engine::Color endColor, float time) {
    StartSequence(FadeBack(endColor, time), FadeName);
}

Engine::Sequence DamageReceiver::FadeBack(Engine::Color endColor, float time) {
    co_await Engine::WaitSeconds(time * HoldShare);
    float elapsed = 0.0f;
    while (sprite) {
        const float deltaTime = Engine::Runtime::Current().GetTime().deltaTime;
        sprite->color = Engine::Color::Lerp(sprite->color, endColor, std::min(1.0f, deltaTime * time));
        SetLineColor(sprite->color);
        elapsed += deltaTime;
        if (elapsed > time) {
            co_return;
        }
        co_await Engine::WaitNextFrame();
    }
}

void DamageReceiver::SetLineColor(const Engine::Color& color) {
    if (line) {
        line->SetColors(color, color);
    }
}

} // namespace Game
