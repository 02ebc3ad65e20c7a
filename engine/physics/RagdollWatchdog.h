#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class b2Body;

namespace Engine {

class PhysicsWorld;

// Looks at every moving body after each physics step. A body whose pose or speed is no longer finite, or a
// hinge or fixed joint pulled far apart, would spread NaN through its contacts or fling a ragdoll across the
// world: every body joined to it goes back to its last sound pose, at rest. A ragdoll that fails again at
// once, or has no sound pose yet, is stopped instead: its top object is told "OnRagdollFault" (a fighter
// dies of it) or, with nobody to hear it, switched off. Each fault is one log line.
class RagdollWatchdog {
public:
    explicit RagdollWatchdog(PhysicsWorld& world);

    // Call after each physics step, before its contacts are dispatched: looks at every moving body and joint.
    void Check();
    // Call before each physics step: a part that code put far away would be half pulled back by the joint
    // solver within the step, and the damage smeared over the whole ragdoll before anything looked. Only the
    // bodies code changed since the last look (and their joints) can have gone wrong, so only they are looked
    // at.
    void CheckBeforeStep();
    size_t Faults() const { return faults_; }
    // The world started afresh: nothing remembered of its bodies may be taken for a new body's.
    void Forget();

    // Beyond these a body is lost: no fight reaches them (Box2D moves a body at most 2 m a step).
    static constexpr float MaxCoordinate = 100000.0f;
    static constexpr float MaxSpeed = 10000.0f;
    // Joint anchors this far apart (metres) mean the joint has given way. Hard hits in today's fights pull
    // a hinge up to about 2 m apart for a step, and Box2D pulls it back by itself.
    static constexpr float MaxJointGap = 10.0f;
    // A ragdoll that fails again within this many steps of being put back is stopped instead.
    static constexpr uint64_t RepeatWindowSteps = 50;

private:
    struct SoundPose {
        const b2Body* body = nullptr;
        Vector2 position;
        float angle = 0.0f;
    };

    // The unsound bodies, with the poses of all the others taken into `fresh_` on the same walk.
    std::vector<b2Body*> FaultyBodies(const char*& reason);
    // The same among the bodies code changed since the last look; the sound ones' poses are kept at once.
    std::vector<b2Body*> FaultyChangedBodies(const char*& reason);
    void Recover(const std::vector<b2Body*>& faulty, const char* reason);
    // Records the pose of every sound moving body of this step; `allSound` when the step's look found none
    // unsound, so they need no second look.
    void Remember(bool allSound);
    const SoundPose* SoundPoseOf(const b2Body* body) const;
    std::vector<b2Body*> JoinedGroup(b2Body* start) const;
    void Recover(b2Body* faulty, const char* reason);
    bool PutBack(const std::vector<b2Body*>& group);
    void Stop(const std::vector<b2Body*>& group, b2Body* faulty);

    PhysicsWorld& world_;
    // The last step's sound poses, in the world's body order: a steady step overwrites them in place, with
    // no lookup and no allocation. Bodies gone or unsound are left out, so they are forgotten.
    std::vector<SoundPose> sound_;
    // This step's poses while it is looked at; they become the sound ones when nothing was found.
    std::vector<SoundPose> fresh_;
    // The step at which each body was last put back.
    std::unordered_map<const b2Body*, uint64_t> putBackAt_;
    uint64_t step_ = 0;
    size_t faults_ = 0;
};

} // namespace Engine
