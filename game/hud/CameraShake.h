#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {
class Camera;
}

namespace Game {

class Camera2DFollow;

// Shakes the battle camera after a heavy hit. The offset is added once the battle camera has framed the
// fight and taken back before the next frame's framing, so the follow never sees it; it is a fixed
// pattern, not a random one, so a run stays the same run. Settles in real time, so it ends during a pause.
class CameraShake : public Engine::Component {
public:
    // Largest offset at full strength, as a share of the view's half-height.
    float maxShare = 0.05f;
    // Strength lost per second of real time: a full kick settles in about 0.4 s.
    float settleRate = 2.5f;
    // Wobbles per second.
    float frequency = 22.0f;
    // From 0 (still) to 1; the offset grows with its square, so small kicks stay small.
    float strength = 0.0f;

    // Adds a kick of 0..1 to the scene's shake, unless the player has switched screen effects off.
    static void Kick(float amount);
    static CameraShake* Instance();

    Engine::Vector2 Offset() const { return applied_; }
    // Takes the offset back at once and ends the shake, for code that moves the camera itself.
    void Settle();

    // Finds the battle camera once.
    void OnFirstFrame() override;
    // Takes back last frame's offset before anything frames the fight again.
    void OnFrame(float deltaTime) override;
    // After the battle camera has framed (it is made earlier in every fight scene).
    void OnLateFrame(float deltaTime) override;

private:
    Engine::Camera* BattleCamera();
    void TakeBack();

    static Engine::Handle<CameraShake> instance;
    Engine::Handle<Engine::Camera> camera_;
    Engine::Handle<Camera2DFollow> follow_;
    Engine::Vector2 applied_;
    float clock_ = 0.0f;
};

} // namespace Game
