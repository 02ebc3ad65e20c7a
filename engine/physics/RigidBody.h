#pragma once

#include "engine/core/BodyPose.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <utility>

class b2Body;

namespace Engine {

class PhysicsWorld;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: spread over the next step (Box2D clears forces after each). Impulse: a change of momentum now.
enum class ForceMode { Force, Impulse };

// A Box2D body that owns its object's world pose. During physics steps the object sees the body as
// it is; during the frame it sees the pose interpolated between the last two steps, so motion stays
// smooth at any frame rate. Angles are degrees, angular speeds degrees per second.
class RigidBody : public Component, public BodyPose {
public:
    BodyType bodyType = BodyType::Dynamic;
    // Kilograms; above 0 it replaces the mass the shapes' densities give, whatever the shapes are.
    float mass = 0.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.0f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    // Continuous collision against other moving bodies, for fast small things.
    bool bullet = false;
    // Units per second the body never moves faster than; 0 leaves it free.
    float maxSpeed = 0.0f;
    // Degrees per second the body never turns faster than; 0 leaves it free. A limb spun about its joint
    // moves fast however slow its own centre is told to be.
    float maxAngularSpeed = 0.0f;

    void OnCreate() override { EnsureBody(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    // Arrives there by the end of the next step: a kinematic body by moving, so what it pushes is pushed;
    // a dynamic one is placed at once and still drawn sliding over from where it was.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    void SetKinematic(bool kinematic);
    bool IsKinematic() const { return bodyType == BodyType::Kinematic; }
    // Where the body actually is, whatever the phase of the frame.
    Vector2 Position() const;
    float Rotation() const;
    float Mass() const;
    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    void Teleport(const Pose& pose) { TeleportTo(pose); }
    // Passes the fields on to the body after code changed them.
    void ApplySettings();

    void TeleportTo(const Pose& pose) override;

    // Where the body is, bit for bit (its angle kept in the physics engine's own unit), with the poses it is
    // drawn between and whether it sleeps: for code that moves a body away for a while and must put it
    // back exactly.
    struct Placement {
        Vector2 position;
        float angle = 0.0f;
        Pose previous;
        Pose current;
        bool awake = true;
    };
    Placement Save() const;
    void Restore(const Placement& placement);

    // For the physics classes: colliders and joints make the body when they need it.
    void EnsureBody();
    b2Body* Body() const { return body_; }
    PhysicsWorld* World() const { return world_; }
    // Box2D recomputes the mass whenever a shape or the body type changes; the explicit mass is put back.
    void RefreshMass();
    void BeforeStep(float stepTime);
    // Returns the speed the step left the body with, before the cap held it back.
    float AfterStep();
    // Whether code moved the body, changed its speed, shape or mass or joined it since the watchdog last
    // looked at every body: a body left alone since is as sound as it was then. Taking it clears it.
    void MarkChanged() { changed_ = true; }
    bool TakeChanged() { return std::exchange(changed_, false); }
    // After the frame's steps: the pose between the last two steps, worked out once for the whole frame.
    void HoldFramePose();
    // Before a step: everyone sees the body itself again.
    void ReleaseFramePose() { ReleasePose(); }

protected:
    Pose PoseNow() const override;

private:
    void Attach();
    void Detach();
    void CapSpeed();
    // The only place the two poses the body is drawn between change.
    void SetDrawnBetween(const Pose& previous, const Pose& current);
    std::string Label() const;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool attached_ = false;
    Pose previous_;
    Pose current_;
    // The pose between them at drawnAlpha_, worked out once for all who ask in the same frame.
    mutable Pose drawn_;
    mutable float drawnAlpha_ = 0.0f;
    mutable bool drawnValid_ = false;
    // A new body has not been looked at yet.
    bool changed_ = true;
    std::optional<Vector2> targetPosition_;
    std::optional<float> targetRotation_;
    Vector2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0.0f;
};

} // namespace Engine
