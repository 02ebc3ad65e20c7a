/*
 * Compares the pose, speed and joint gaps of the world's moving bodies with fixed bounds and
 * repairs the ragdoll around a body that breaks them. After a step Check walks all of them and, if
 * none failed, swaps the poses it just took in as the sound ones; before a step CheckBeforeStep
 * looks only at bodies marked changed and merges their poses. Both pass faults to Recover, which
 * gathers the joined bodies and either puts them back or stops them. Poses and put-back times are
 * keyed by raw body pointers, so Forget must run when the world is replaced.
 */
#include "engine/physics/RagdollWatchdog.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

bool Finite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Comparisons with NaN are false, so one look within the bounds (a speed's square within the square of the
// limit) clears a sound body; only a body that fails it is looked at closely.
bool PlainlySound(const b2Body& body) {
    const b2Vec2& at = body.GetPosition();
    return std::fabs(at.x) <= RagdollWatchdog::MaxCoordinate &&
           std::fabs(at.y) <= RagdollWatchdog::MaxCoordinate && std::isfinite(body.GetAngle()) &&
           std::isfinite(body.GetAngularVelocity()) &&
           body.GetLinearVelocity().LengthSquared() <= RagdollWatchdog::MaxSpeed * RagdollWatchdog::MaxSpeed;
}

// Why the body is unsound, or nothing.
const char* Unsound(const b2Body& body) {
    if (PlainlySound(body)) {
        return nullptr;
    }
    // Finiteness is tested before the bounds, because an infinite coordinate is also beyond
    // MaxCoordinate and would be reported as having left the world.
    if (!Finite(body.GetPosition()) || !std::isfinite(body.GetAngle())) {
        return "a pose that is not finite";
    }
    if (!Finite(body.GetLinearVelocity()) || !std::isfinite(body.GetAngularVelocity())) {
        return "a speed that is not finite";
    }
    if (std::fabs(body.GetPosition().x) > RagdollWatchdog::MaxCoordinate ||
        std::fabs(body.GetPosition().y) > RagdollWatchdog::MaxCoordinate) {
        return "left the world";
    }
    if (body.GetLinearVelocity().Length() > RagdollWatchdog::MaxSpeed) {
        return "a speed beyond any blow";
    }
    // Reached when the squared speed rounds to just over the squared limit while the length itself
    // does not exceed it; such a body counts as sound.
    return nullptr;
}

// Hinges and fixed joints hold their two anchors together; motor-like joints pull from afar on purpose.
bool Overstretched(b2Joint& joint) {
    if (joint.GetType() != e_revoluteJoint && joint.GetType() != e_weldJoint) {
        return false;
    }
    const b2Vec2 gap = joint.GetAnchorA() - joint.GetAnchorB();
    // Written so that a NaN gap fails the comparison and falls through to the closer test below. A
    // gap of 6 by 9 m has a square of 117, over the limit's 100, and its length of about 10.8 m
    // then confirms the fault.
    if (gap.LengthSquared() <= RagdollWatchdog::MaxJointGap * RagdollWatchdog::MaxJointGap) {
        return false;
    }
    return !Finite(gap) || gap.Length() > RagdollWatchdog::MaxJointGap;
}

// Null for a body without a component, so callers test the result before using it.
RigidBody* OwnerBody(b2Body* body) {
    return OwnerOf<RigidBody>(body->GetUserData());
}

std::string NameOf(b2Body* body) {
    RigidBody* owner = OwnerBody(body);
    if (!owner) {
        return "a body";
    }
    SceneObject& object = owner->Object();
    const SceneObject* root = object.Root();
    // A hand inside a fighter reads "Hand" of "Fighter"; an object that is its own root gives its
    // name alone.
    return "\"" + object.Name() + "\"" + (root && root != &object ? " of \"" + root->Name() + "\"" : "");
}

// Box2D carries contact and joint impulses over to the next step (warm starting); those of the failed step
// would put the fault straight back.
void ForgetImpulses(const std::vector<b2Body*>& group) {
    // The joints are gathered first and remade after the walk, so Remake cannot change a joint
    // list while it is being followed. A joint between two bodies of the group is in both their
    // lists, hence the search before adding it.
    std::vector<Joint*> joints;
    for (b2Body* body : group) {
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            b2Manifold* manifold = edge->contact->GetManifold();
            for (int i = 0; i < manifold->pointCount; ++i) {
                manifold->points[i].normalImpulse = 0.0f;
                manifold->points[i].tangentImpulse = 0.0f;
            }
        }
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
            Joint* joint = OwnerOf<Joint>(edge->joint->GetUserData());
            if (joint && std::find(joints.begin(), joints.end(), joint) == joints.end()) {
                joints.push_back(joint);
            }
        }
    }
    for (Joint* joint : joints) {
        joint->Remake();
    }
}

// Leaves the body at rest. The speeds are cleared here because TeleportTo does not touch them. The
// angle comes in radians, as SoundPose keeps it, while a Pose counts degrees.
void Place(b2Body* body, Vector2 position, float angle) {
    body->SetLinearVelocity(b2Vec2_zero);
    body->SetAngularVelocity(0.0f);
    // Through the component, so the poses it interpolates between are sound too.
    if (RigidBody* owner = OwnerBody(body)) {
        owner->TeleportTo({position, angle * RadToDeg});
    } else {
        body->SetTransform(ToB2(position), angle);
    }
}

} // namespace

RagdollWatchdog::RagdollWatchdog(PhysicsWorld& world) : world_(world) {}

// Bodies are walked first, then joints, so the reason left behind is that of the last fault found.
// A body can be listed twice, once for itself and once for its joint; Recover copes with that.
std::vector<b2Body*> RagdollWatchdog::FaultyBodies(const char*& reason) {
    std::vector<b2Body*> faulty;
    size_t count = 0;
    for (b2Body* body = world_.World().GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody) {
            continue;
        }
        if (RigidBody* owner = OwnerBody(body)) {
            // The answer is not needed, as this look covers the body anyway. Taking the mark
            // matters: AfterStep marks bodies changed, and without this CheckBeforeStep would look
            // at them all again.
            owner->TakeChanged();
        }
        if (const char* why = Unsound(*body)) {
            reason = why;
            faulty.push_back(body);
            continue;
        }
        const SoundPose pose{body, FromB2(body->GetPosition()), body->GetAngle()};
        // The list still holds poses from an earlier look, which are overwritten by index; with 12
        // left over and 10 bodies now, ten are overwritten and the resize below drops two.
        if (count < fresh_.size()) {
            fresh_[count] = pose;
        } else {
            fresh_.push_back(pose);
        }
        ++count;
    }
    fresh_.resize(count);
    for (b2Joint* joint = world_.World().GetJointList(); joint; joint = joint->GetNext()) {
        if (Overstretched(*joint)) {
            reason = "a joint pulled apart";
            // The moving end is listed, since JoinedGroup takes its start without testing it: from
            // a static body it would gather everything fastened to that body.
            faulty.push_back(joint->GetBodyB()->GetType() == b2_staticBody ? joint->GetBodyA()
                                                                           : joint->GetBodyB());
        }
    }
    return faulty;
}

// Every moving body tied to the start through joints: a ragdoll, with the weapons it holds.
std::vector<b2Body*> RagdollWatchdog::JoinedGroup(b2Body* start) const {
    std::vector<b2Body*> group{start};
    // The group grows while it is walked, so the loop goes by index and reads the size anew each
    // time; iterators would not survive push_back. From a hand the first pass adds the arm, the
    // next the torso.
    for (size_t i = 0; i < group.size(); ++i) {
        for (b2JointEdge* edge = group[i]->GetJointList(); edge; edge = edge->next) {
            b2Body* other = edge->other;
            // Static bodies end the search, otherwise two ragdolls fastened to the same one would
            // be treated as a single group.
            if (other->GetType() != b2_staticBody &&
                std::find(group.begin(), group.end(), other) == group.end()) {
                group.push_back(other);
            }
        }
    }
    return group;
}

// The put-back times must go together with the counter: an old entry of 100 subtracted from a
// restarted count of 1 would wrap round to a huge unsigned number. The tally of faults is kept.
void RagdollWatchdog::Forget() {
    sound_.clear();
    fresh_.clear();
    putBackAt_.clear();
    step_ = 0;
}

// Bodies that are not moving, or that no code touched since the last look, are left out; a body without a
// component is always looked at. The sound ones' poses go to `fresh_`, kept only if none was unsound.
std::vector<b2Body*> RagdollWatchdog::FaultyChangedBodies(const char*& reason) {
    std::vector<b2Body*> faulty;
    fresh_.clear();
    for (b2Body* body = world_.World().GetBodyList(); body; body = body->GetNext()) {
        RigidBody* owner = OwnerBody(body);
        // The static test comes first, so a static body's changed mark is not taken here.
        if (body->GetType() == b2_staticBody || (owner && !owner->TakeChanged())) {
            continue;
        }
        if (const char* why = Unsound(*body)) {
            reason = why;
            faulty.push_back(body);
        } else {
            fresh_.push_back({body, FromB2(body->GetPosition()), body->GetAngle()});
        }
        // Only joints of the changed bodies are reached this way; one with both ends changed is
        // met twice and may list the same body twice.
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
            b2Joint* joint = edge->joint;
            if (Overstretched(*joint)) {
                reason = "a joint pulled apart";
                faulty.push_back(joint->GetBodyB()->GetType() == b2_staticBody ? joint->GetBodyA()
                                                                               : joint->GetBodyB());
            }
        }
    }
    return faulty;
}

void RagdollWatchdog::Recover(const std::vector<b2Body*>& faulty, const char* reason) {
    std::vector<b2Body*> handled;
    for (b2Body* body : faulty) {
        // A ragdoll with several faulty bodies is recovered once. A second pass would find the
        // put-back times the first has just written, take it for a repeat and stop the ragdoll.
        if (std::find(handled.begin(), handled.end(), body) != handled.end()) {
            continue;
        }
        const std::vector<b2Body*> group = JoinedGroup(body);
        handled.insert(handled.end(), group.begin(), group.end());
        // A body unsound in itself is reported for its own fault; one listed only for its joint
        // gets the reason passed in.
        Recover(body, Unsound(*body) ? Unsound(*body) : reason);
    }
}

// Recovery comes before the poses are remembered, so that what is kept after a fault is the
// repaired state. With no faults Recover has nothing to do.
void RagdollWatchdog::Check() {
    ++step_;
    const char* reason = nullptr;
    std::vector<b2Body*> faulty = FaultyBodies(reason);
    Recover(faulty, reason);
    if (faulty.empty()) {
        // A sound step: its poses were taken on the one walk that looked at them.
        std::swap(sound_, fresh_);
    } else {
        // The fresh poses were taken before the recovery moved anything and lack the unsound
        // bodies, so they are not used; the world is walked again.
        Remember(false);
    }
    // An entry made at count 100 survives the purge at 150 and goes at 151, after that look has
    // judged its own faults. Both kinds of look advance the count.
    std::erase_if(putBackAt_, [this](const auto& entry) { return step_ - entry.second > RepeatWindowSteps; });
}

void RagdollWatchdog::CheckBeforeStep() {
    ++step_;
    const char* reason = nullptr;
    const std::vector<b2Body*> faulty = FaultyChangedBodies(reason);
    if (faulty.empty()) {
        // Merged one by one rather than swapped, because the fresh list holds only the changed
        // bodies and a swap would lose the poses of the others.
        for (const SoundPose& pose : fresh_) {
            const auto kept = std::find_if(sound_.begin(), sound_.end(), [&pose](const SoundPose& known) {
                return known.body == pose.body;
            });
            if (kept != sound_.end()) {
                *kept = pose;
            } else {
                sound_.push_back(pose);
            }
        }
    } else {
        Recover(faulty, reason);
        Remember(false);
    }
    std::erase_if(putBackAt_, [this](const auto& entry) { return step_ - entry.second > RepeatWindowSteps; });
}

// After a fault, the poses as the recovery left them; bodies gone or unsound since are forgotten.
void RagdollWatchdog::Remember(bool allSound) {
    size_t count = 0;
    for (const b2Body* body = world_.World().GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody || (!allSound && Unsound(*body))) {
            continue;
        }
        const SoundPose pose{body, FromB2(body->GetPosition()), body->GetAngle()};
        if (count < sound_.size()) {
            sound_[count] = pose;
        } else {
            sound_.push_back(pose);
        }
        ++count;
    }
    // Cuts off entries left from a longer list, so bodies that are gone or were passed over are no
    // longer found.
    sound_.resize(count);
}

// Null if the body has no sound pose. The pointer leads into the list itself and holds only until
// that list is next changed; recovery does not change it.
const RagdollWatchdog::SoundPose* RagdollWatchdog::SoundPoseOf(const b2Body* body) const {
    const auto found = std::find_if(sound_.begin(), sound_.end(),
                                    [body](const SoundPose& pose) { return pose.body == body; });
    return found != sound_.end() ? &*found : nullptr;
}

// Counts one fault per group, not per unsound body. One recently put back member is enough to stop
// the whole group.
void RagdollWatchdog::Recover(b2Body* faulty, const char* reason) {
    ++faults_;
    const std::vector<b2Body*> group = JoinedGroup(faulty);
    // Must be worked out before PutBack, which writes the very entries it searches for.
    const bool again = std::any_of(group.begin(), group.end(),
                                   [this](const b2Body* body) { return putBackAt_.contains(body); });
    const std::string what = "Ragdoll watchdog: " + NameOf(faulty) + " had " + reason;
    if (!again && PutBack(group)) {
        Log::Warning(what + "; the " + std::to_string(group.size()) +
                     " bodies joined to it were put back to their last sound pose");
        return;
    }
    Stop(group, faulty);
    Log::Warning(what + (again ? " again" : " before any sound pose") + "; its ragdoll was stopped");
}

bool RagdollWatchdog::PutBack(const std::vector<b2Body*>& group) {
    // All or nothing: every body's pose is confirmed before the first is moved, since placing only
    // some would itself pull the joints between them apart.
    for (const b2Body* body : group) {
        if (!SoundPoseOf(body)) {
            return false;
        }
    }
    for (b2Body* body : group) {
        const SoundPose& pose = *SoundPoseOf(body);
        Place(body, pose.position, pose.angle);
        putBackAt_[body] = step_;
    }
    // Comes after the placing, so the joints are remade with the bodies already at their restored
    // poses.
    ForgetImpulses(group);
    return true;
}

void RagdollWatchdog::Stop(const std::vector<b2Body*>& group, b2Body* faulty) {
    // Anything finite will do for a body about to be switched off; a known pose is least surprising.
    const SoundPose* known = SoundPoseOf(faulty);
    // A body without a sound pose of its own takes the faulty body's, or a default one if that has
    // none either.
    const SoundPose fallback = known ? *known : SoundPose{};
    for (b2Body* body : group) {
        const SoundPose* found = SoundPoseOf(body);
        const SoundPose pose = found ? *found : fallback;
        Place(body, pose.position, pose.angle);
        // Marked here too, so a further fault within the window stops the ragdoll again instead of
        // putting it back.
        putBackAt_[body] = step_;
    }
    ForgetImpulses(group);
    RigidBody* owner = OwnerBody(faulty);
    // Without a component there is no object to tell or switch off; the group is just left at
    // rest.
    if (!owner) {
        return;
    }
    SceneObject* root = owner->Object().Root();
    if (!root->SendMessage("OnRagdollFault")) {
        root->SetActive(false);
    }
}

} // namespace Engine
