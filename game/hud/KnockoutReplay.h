#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"

#include <cstdint>
#include <vector>

namespace Engine {
class LineRenderer;
class SceneObject;
} // namespace Engine

namespace Game {

class StickMan;

// Keeps the poses of every fighter's body parts over the last seconds of the fight in a ring, and once the
// fight is decided plays the knock-out blow back slowed down. Playback stops game time, puts the parts where
// they were at each recorded step with the health bars as they stood then, and at its end puts everything
// back exactly as it was (poses, sleep, bars, time scale, camera), so the fight's own state and the result's
// timing do not change. Recording reuses storage made on the first frame: nothing is allocated per step.
class KnockoutReplay : public Engine::Component {
public:
    // Seconds of game time shown before and after the moment the fight was decided.
    float secondsBefore = 1.2f;
    float secondsAfter = 0.6f;
    // Replay speed against game time.
    float playbackSpeed = 0.3f;
    // Shown while the replay plays.
    Engine::Handle<Engine::SceneObject> caption;

    // Body parts the ring holds poses for; parts beyond this many are left out of the replay.
    static constexpr size_t MaxBodies = 64;
    // Fighters whose health the ring holds; the bars of any beyond show their end state.
    static constexpr size_t MaxFighters = 16;

    static KnockoutReplay* Instance();

    // The fight has been decided and its last moments are recorded.
    bool Available() const;
    bool Playing() const { return playing_; }
    // Replays played to their end.
    int Plays() const { return plays_; }
    void Play();

    // Makes the ring, once.
    void OnFirstFrame() override;
    // Records the poses before each step, until shortly after the fight was decided.
    void OnPhysicsStep(float stepTime) override;
    // Advances the playback in real time, before the limb lines and bars follow the parts.
    void OnFrame(float deltaTime) override;
    void OnLateFrame(float deltaTime) override;

private:
    struct Track {
        Engine::Handle<Engine::RigidBody> body;
        // The limb line drawn from the part, which a knock-out hides; shown again for the steps before it.
        Engine::Handle<Engine::LineRenderer> line;
        bool lineShown = true;
        // The first recorded step that holds this body's pose.
        int64_t since = 0;
    };

    void FollowFighters();
    void AdoptTree(Engine::SceneObject& object);
    void AdoptFighter(Engine::SceneObject& root);
    void Adopt(Engine::RigidBody* body);
    void Record();
    Engine::Pose& Slot(int64_t step, size_t track);
    float& HealthSlot(int64_t step, size_t fighter);
    void ShowStep(double step);
    void ShowHealth(int64_t step);
    void Finish();
    Engine::Vector2 Focus(int64_t step);
    void WriteReport();

    std::vector<Track> tracks_;
    std::vector<Engine::Pose> ring_;
    // The fighters whose health fraction the ring keeps, by step; since as for a track.
    struct Fighter {
        Engine::Handle<StickMan> fighter;
        int64_t since = 0;
    };
    std::vector<Fighter> fighters_;
    std::vector<float> healthRing_;
    std::vector<Engine::RigidBody::Placement> rest_;
    int64_t capacity_ = 0;
    int64_t recorded_ = 0;
    int64_t decided_ = -1;
    int64_t first_ = 0;
    int64_t last_ = 0;
    int stepsToRescan_ = 0;
    double playhead_ = 0.0;
    bool playing_ = false;
    int plays_ = 0;
    int framesShown_ = 0;
    float savedTimeScale_ = 1.0f;
    Engine::Vector2 savedCamera_;
    Engine::Vector2 savedViewOffset_;

    static Engine::Handle<KnockoutReplay> instance;
};

} // namespace Game
