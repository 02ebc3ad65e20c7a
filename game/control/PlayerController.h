#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/control/KeyRamp.h"
#include "game/fighter/Steering.h"

#include <string>

namespace Engine {
class RigidBody;
}

namespace Game {

class StickMan;

// Sits on the one body part of a human player's fighter that the player pushes around: every physics step it
// turns the player's two input axes into a lift and a side force on that part, and the jointed limbs do the
// rest. Player 1 reads "P1Horizontal"/"P1Vertical", player 2 the "P2" pair.
class PlayerController : public Steering {
public:
    // Input is applied; nothing of the game clears it (the level flow switches the component off instead).
    bool active = true;
    bool secondPlayer = false;
    Engine::Handle<Engine::RigidBody> body;
    float hAxis = 0.0f;
    float vAxis = 0.0f;
    Engine::Vector2 upForce;
    Engine::Vector2 sideForce;
    std::string playerStringAxis;
    Engine::Handle<StickMan> stickman;

    // The axis names of player 1 and player 2. A match against another device points them at axes only its
    // lockstep writes, so a fighter steers by the inputs both devices share, never by a stick directly.
    static inline std::string axisPrefixes[2] = {"P1", "P2"};

    // The fighter this steers: kept by the first frame, or by the first ask before it. The camera and the
    // level ask every frame, also while a slow motion holds the controller off before its first frame.
    StickMan* Fighter();
    int PlayerNumber() const override { return secondPlayer ? 2 : 1; }
    bool InputApplied() const override { return active; }

    void OnFirstFrame() override;
    void OnPhysicsStep(float stepTime) override;

    // The share of full lift that just carries the whole fighter (its bodies' mass times gravity scale)
    // against the world's gravity now.
    float HoverLift();

    // "P1" or "P2" followed by "Horizontal" or "Vertical".
    std::string AxisName(const char* direction) const { return playerStringAxis + direction; }

private:
    bool FighterDead() const;
    // Turns the axis values into upForce and sideForce.
    void Steer(float horizontal, float vertical);
    // The axes as the player means them: a joystick or a script as it stands, keys and pads through the ramp.
    Engine::Vector2 ReadAxes(float stepTime);

    KeyRamp ramp_;
    // Gathered once: a fighter's bodies and their masses do not change during a fight.
    float weight_ = -1.0f;
};

} // namespace Game
