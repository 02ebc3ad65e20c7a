/*
 * Ties a scene object to a Box2D body: the object owns the pose while switched off, the body while
 * attached. EnsureBody makes the body once, and Attach and Detach pass the pose over. Each step is
 * bracketed by BeforeStep, which caps speeds and turns kinematic moves into velocities, and
 * AfterStep, which undoes those velocities and shifts the pose pair that PoseNow interpolates
 * between. Angles are in degrees here and radians in Box2D. Changes made from outside the step
 * call MarkChanged, which is how RagdollWatchdog knows what to look at.
 */
#include "engine/physics/RigidBody.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <utility>

namespace Engine {

namespace {

b2BodyType B2TypeOf(BodyType type) {
    switch (type) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

bool IsKnown(BodyType type) {
    return type == BodyType::Dynamic || type == BodyType::Kinematic || type == BodyType::Static;
}

} // namespace

std::string RigidBody::Label() const {
    return "RigidBody on \"" + Object().Name() + "\"";
}

// Does nothing once the body exists. The body must be stored before ApplySettings and Attach run,
// as both work on it.
void RigidBody::EnsureBody() {
    if (body_) {
        return;
    }
    world_ = &Runtime::Current().Physics();
    const Pose pose = Object().WorldPose();
    b2BodyDef def;
    def.position = ToB2(pose.position);
    def.angle = pose.rotation * DegToRad;
    def.enabled = IsActiveAndEnabled();
    def.userData.pointer = UserPointer(this);
    body_ = world_->World().CreateBody(&def);
    SetDrawnBetween(pose, pose);
    ApplySettings();
    if (IsActiveAndEnabled()) {
        Attach();
    }
}

void RigidBody::OnEnable() {
    MarkChanged();
    EnsureBody();
    // Attach moves the body to the object's pose before it is enabled, so it enters collision at
    // the new place and not where it was switched off.
    Attach();
    body_->SetEnabled(true);
}

void RigidBody::OnDisable() {
    Detach();
    if (body_) {
        body_->SetEnabled(false);
    }
}

void RigidBody::OnRemove() {
    // Detached while the body still exists, so the object can still read its pose from it; without
    // a body PoseNow only has the last stepped pose.
    Detach();
    if (body_) {
        // Box2D takes the body's joints and fixtures along; the destruction listener tells their components.
        world_->World().DestroyBody(body_);
        body_ = nullptr;
    }
}

// While the object was off it owned its pose and may have been moved; the body starts from there.
void RigidBody::Attach() {
    if (attached_) {
        return;
    }
    const Pose pose = Object().WorldPose();
    // An equal pose is not written back, since the trip through degrees could alter the last bits
    // of the body's angle.
    if (pose != PoseOf(*body_)) {
        body_->SetTransform(ToB2(pose.position), pose.rotation * DegToRad);
    }
    SetDrawnBetween(pose, pose);
    Object().AttachBodyPose(this);
    attached_ = true;
}

void RigidBody::Detach() {
    if (attached_) {
        // Cleared first, so a nested call would do nothing. OnRemove after OnDisable likewise
        // finds nothing left to detach.
        attached_ = false;
        Object().DetachBodyPose(this);
    }
}

void RigidBody::ApplySettings() {
    MarkChanged();
    if (!body_) {
        return;
    }
    if (!IsKnown(bodyType)) {
        Log::Warning(Label() + ": bodyType " + std::to_string(static_cast<int>(bodyType)) +
                     " is not 0 (dynamic), 1 (kinematic) or 2 (static); it is dynamic");
        // Written back to the field, so the next call does not warn again.
        bodyType = BodyType::Dynamic;
    }
    body_->SetType(B2TypeOf(bodyType));
    body_->SetLinearDamping(linearDrag);
    body_->SetAngularDamping(angularDrag);
    body_->SetGravityScale(gravityScale);
    body_->SetFixedRotation(fixedRotation);
    body_->SetBullet(bullet);
    // Has to come last: Box2D works the mass out from the fixtures again when the type or fixed
    // rotation changes, which would undo a mass set earlier.
    RefreshMass();
}

// A mass of zero, below zero or NaN keeps what Box2D derived from the fixtures. With a derived
// mass of 2 and inertia of 0.5, asking for 10 multiplies both by 5, giving an inertia of 2.5; a
// second call scales by 1 and changes nothing.
void RigidBody::RefreshMass() {
    MarkChanged();
    if (!body_ || !(mass > 0.0f) || body_->GetType() != b2_dynamicBody) {
        return;
    }
    b2MassData data;
    body_->GetMassData(&data);
    // Scaling the inertia with the mass keeps the shape's own distribution of it.
    data.I *= data.mass > 0.0f ? mass / data.mass : 0.0f;
    data.mass = mass;
    body_->SetMassData(&data);
}

Vector2 RigidBody::Velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : Vector2{};
}

// Without a body the velocity is dropped, not kept for later.
void RigidBody::SetVelocity(Vector2 velocity) {
    MarkChanged();
    if (body_) {
        body_->SetLinearVelocity(ToB2(velocity));
    }
}

float RigidBody::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * RadToDeg : 0.0f;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    MarkChanged();
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * DegToRad);
    }
}

// Wakes a sleeping body. Box2D ignores forces and impulses on bodies that are not dynamic.
void RigidBody::AddForce(Vector2 force, ForceMode mode) {
    if (!body_) {
        return;
    }
    if (mode == ForceMode::Impulse) {
        // A force acts within the step; an impulse changes the speed at once.
        MarkChanged();
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body_->ApplyForceToCenter(ToB2(force), true);
    }
}

// Away from the centre of mass it also turns the body: 10 N upwards, half a metre to the right of
// it, adds a torque of 5.
void RigidBody::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode mode) {
    if (!body_) {
        return;
    }
    if (mode == ForceMode::Impulse) {
        // A force acts within the step; an impulse changes the speed at once.
        MarkChanged();
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

// Torque is passed on as it is, with no conversion from degrees.
void RigidBody::AddTorque(float torque, ForceMode mode) {
    if (!body_) {
        return;
    }
    if (mode == ForceMode::Impulse) {
        // A force acts within the step; an impulse changes the speed at once.
        MarkChanged();
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

// A kinematic body only notes the target here and travels there during the next step, so it can
// push what it meets; other bodies jump at once. The last target given before the step wins.
void RigidBody::MovePosition(Vector2 position) {
    MarkChanged();
    if (!body_) {
        return;
    }
    if (body_->GetType() != b2_kinematicBody) {
        body_->SetTransform(ToB2(position), body_->GetAngle());
        return;
    }
    // Saved on the first move only: until AfterStep clears the target, the current velocity may
    // already be the one driving the move.
    if (!targetPosition_) {
        velocityBeforeMove_ = Velocity();
    }
    targetPosition_ = position;
}

void RigidBody::MoveRotation(float degrees) {
    MarkChanged();
    if (!body_) {
        return;
    }
    if (body_->GetType() != b2_kinematicBody) {
        body_->SetTransform(body_->GetPosition(), degrees * DegToRad);
        return;
    }
    if (!targetRotation_) {
        angularVelocityBeforeMove_ = AngularVelocity();
    }
    targetRotation_ = degrees;
}

// Held back before the step too: a knock-back dealt between steps would otherwise carry a body a whole
// step at any speed.
void RigidBody::CapSpeed() {
    if (!body_) {
        return;
    }
    // Zero or less means no cap.
    if (maxSpeed > 0.0f) {
        const b2Vec2 velocity = body_->GetLinearVelocity();
        const float speed = velocity.Length();
        if (speed > maxSpeed) {
            // Scaling keeps the direction: with a cap of 20, a velocity of (30, 40) has speed 50
            // and becomes (12, 16).
            body_->SetLinearVelocity((maxSpeed / speed) * velocity);
        }
    }
    if (maxAngularSpeed > 0.0f) {
        const float limit = maxAngularSpeed * DegToRad;
        const float spin = body_->GetAngularVelocity();
        if (std::abs(spin) > limit) {
            body_->SetAngularVelocity(spin > 0.0f ? limit : -limit);
        }
    }
}

// A step of zero length would divide by zero, so it is passed over and pending moves wait. The cap
// is applied before the move velocities are set, so it does not shorten a move: 1 m in a step of
// 0.02 s needs 50 m/s.
void RigidBody::BeforeStep(float stepTime) {
    if (!(stepTime > 0.0f)) {
        return;
    }
    CapSpeed();
    if (targetPosition_) {
        SetVelocity((*targetPosition_ - Position()) / stepTime);
    }
    if (targetRotation_) {
        // Box2D's angle is not wrapped. From 170 to -170 the plain difference is -340; wrapped it
        // is 20, which spares the body nearly a full turn.
        SetAngularVelocity(WrapDegrees(*targetRotation_ - Rotation()) / stepTime);
    }
}

// Needs an existing body. Each target is taken and cleared in one go, and the earlier velocity
// returns so a kinematic body does not drift on.
float RigidBody::AfterStep() {
    if (std::exchange(targetPosition_, std::nullopt)) {
        SetVelocity(velocityBeforeMove_);
    }
    if (std::exchange(targetRotation_, std::nullopt)) {
        SetAngularVelocity(angularVelocityBeforeMove_);
    }
    SetDrawnBetween(current_, PoseOf(*body_));
    // Measured before the cap, so the caller sees the true speed; sleeping and non-dynamic bodies
    // count as 0.
    const float speed =
        body_->GetType() == b2_dynamicBody && body_->IsAwake() ? body_->GetLinearVelocity().Length() : 0.0f;
    CapSpeed();
    return speed;
}

// Overwrites the field, so false makes even a static body dynamic.
void RigidBody::SetKinematic(bool kinematic) {
    bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    ApplySettings();
}

// The body's own position, not the interpolated one PoseNow gives between steps.
Vector2 RigidBody::Position() const {
    return body_ ? FromB2(body_->GetPosition()) : Object().Position();
}

float RigidBody::Rotation() const {
    return body_ ? body_->GetAngle() * RadToDeg : Object().Rotation();
}

// Can differ from the field, which is not applied unless it is above zero.
float RigidBody::Mass() const {
    return body_ ? body_->GetMass() : mass;
}

// Box2D also clears the velocities of a body put to sleep.
void RigidBody::Sleep() {
    if (body_) {
        body_->SetAwake(false);
    }
}

void RigidBody::WakeUp() {
    if (body_) {
        body_->SetAwake(true);
    }
}

bool RigidBody::IsAwake() const {
    return body_ && body_->IsAwake();
}

Pose RigidBody::PoseNow() const {
    if (!body_) {
        return current_;
    }
    const Time& time = world_->GetTime();
    if (time.phase == FramePhase::Physics) {
        return PoseOf(*body_);
    }
    // Asked many times a frame (limb lines, the camera, the health bars) between steps that change it.
    if (!drawnValid_ || drawnAlpha_ != time.physicsAlpha) {
        // Between x = 1 and x = 2 an alpha of 0.25 gives 1.25. The result is kept until the alpha
        // changes or SetDrawnBetween sets new poses.
        drawn_ = Pose::Lerp(previous_, current_, time.physicsAlpha);
        drawnAlpha_ = time.physicsAlpha;
        drawnValid_ = true;
    }
    return drawn_;
}

// Passing the same pose twice makes a jump show at once instead of as a slide.
void RigidBody::SetDrawnBetween(const Pose& previous, const Pose& current) {
    MarkChanged();
    // Must be assigned before current_: AfterStep passes current_ itself as the previous pose, and
    // the other order would make both the new one.
    previous_ = previous;
    current_ = current;
    drawnValid_ = false;
    ReleasePose();
}

void RigidBody::HoldFramePose() {
    if (body_ && body_->GetType() != b2_staticBody) {
        HoldPose(PoseNow());
    }
}

void RigidBody::TeleportTo(const Pose& pose) {
    if (!body_) {
        return;
    }
    body_->SetTransform(ToB2(pose.position), pose.rotation * DegToRad);
    // A body put somewhere by code must feel what it lands on, even if it had fallen asleep.
    if (body_->GetType() != b2_staticBody) {
        body_->SetAwake(true);
    }
    SetDrawnBetween(pose, pose);
    // A move still pending would otherwise drive the body off towards its old target in the next
    // step.
    targetPosition_.reset();
    targetRotation_.reset();
}

// Keeps the raw angle in radians beside the poses, so Restore brings back the exact bits.
// Velocities are not part of it.
RigidBody::Placement RigidBody::Save() const {
    if (!body_) {
        return {};
    }
    return {FromB2(body_->GetPosition()), body_->GetAngle(), previous_, current_, body_->IsAwake()};
}

void RigidBody::Restore(const Placement& placement) {
    if (!body_) {
        return;
    }
    body_->SetTransform(ToB2(placement.position), placement.angle);
    body_->SetAwake(placement.awake);
    SetDrawnBetween(placement.previous, placement.current);
}

} // namespace Engine
