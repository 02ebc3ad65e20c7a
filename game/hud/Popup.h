#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/combat/HitFeedback.h"

#include <string>

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
class UIText;
} // namespace Engine

namespace Game {

// A floating hit text: rises from the point of a hit on the screen, follows that point when the camera
// moves, fades out and goes: removed, or, when it knows the template it was copied from, switched off and
// kept for Scene::Reuse to hand out for a later hit. Screen positions are pixels from the bottom-left
// corner, y up.
class Popup : public FloatingText {
public:
    // Lifetime in seconds of game time; also the fade time.
    float popupTime = 0.6f;
    // How far the text rises above the hit point, in screen pixels.
    float distance = 1.0f;
    // Rate of the rise, per second.
    float speedUp = 1.0f;
    // Set by whoever makes the text, before its first frame.
    Engine::Vector2 collisionPoint;
    std::string popupString;
    Engine::Handle<Engine::RectTransform> r_tform;
    float transparency = 1.0f;
    float time = 0.0f;
    float xPos = 0.0f;
    float yPos = 0.0f;
    Engine::Handle<Engine::UIText> text;
    Engine::Vector2 startScreenPoint;
    Engine::Vector2 endScreenPoint;
    Engine::Handle<Engine::Camera> cam;
    Engine::Handle<Engine::Canvas> canvas;
    // How far above its hit point this text stands, in screen pixels, so texts of hits close together
    // stack instead of overlapping.
    float stackOffset = 0.0f;

    void Show(Engine::Vector2 point, const std::string& shown, const Engine::SceneObject* original) override;
    // The text moves under the HUD's label layer the first time it shows: the layer takes room for every
    // stocked copy before the fight, once.
    void MakeRoomFor(Engine::Scene& scene, size_t copies) const override;

    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;

private:
    // Everything a new text begins with; a reused one runs it again.
    void Start();
    // The hit point as the camera sees it now.
    Engine::Vector2 ScreenPoint() const;
    void Place();
    // The lowest slot above the hit point that no other live text covers.
    float FreeSlot(Engine::Vector2 start) const;
    Engine::Vector2 PixelSize() const;

    Engine::Handle<const Engine::SceneObject> original_;
    bool started_ = false;
};

} // namespace Game
