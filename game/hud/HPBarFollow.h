#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {
class Canvas;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Game {

class StickMan;

// Keeps a fighter's health bar (the HPIndicator on the same object) on screen just above the fighter's
// head. The fighter is the one given in the scene, which then gets this bar, or else whichever fighter
// the bar was handed to. The bar goes when its fighter has left the scene. When two people share the
// device, a "P1" or "P2" beside the bar, in the fighter's colour, says whose fighter it is.
class HPBarFollow : public Engine::Component {
public:
    static constexpr const char* PlayerTagName = "PlayerTag";
    // The child that shows a player's name over an online arena's bar.
    static constexpr const char* NicknameName = "Nickname";

    // The fighter's root object.
    Engine::Handle<Engine::SceneObject> fighter;
    // Where the bar sits from the head (or the highest part, when that is higher), in world units.
    Engine::Vector2 offset{0.0f, 0.9f};

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame(float deltaTime) override;

private:
    StickMan* Owner();
    void TagPlayer(const StickMan& owner);
    Engine::SceneObject* Head(StickMan& owner);
    Engine::Vector2 AboveBody(StickMan& owner);
    void PlaceOver(Engine::Vector2 world);
    const Engine::Canvas* ParentCanvas();

    Engine::Handle<StickMan> owner_;
    Engine::Handle<Engine::SceneObject> head_;
    bool hadOwner_ = false;
    bool tagged_ = false;
    Engine::Handle<Engine::RectTransform> rect_;
    Engine::Handle<Engine::Canvas> canvas_;
    // The parent the canvas was looked up from.
    const Engine::SceneObject* canvasFrom_ = nullptr;
};

} // namespace Game
