#pragma once

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Game {

class StickMan;

// The fight's sections of the run report: the outcome ("level"), every fighter that took part ("fighters")
// and what the physics did ("physics": the fastest body, the most contacts touching at once, the speed cap
// and the knock-back bound of the fighters' scale, and the share of steered time the human fighters' heads
// were above their hips). A fighter stays listed with its last values after its body has left the scene.
// The sections are built once and then only their values change, so a steady frame allocates nothing here;
// only the fighters still in the scene are looked at, so an endless run's frame does not slow with every
// fighter it has seen.
class LevelReport {
public:
    // Adds fighters not seen before, in the order given.
    void Enlist(const std::vector<StickMan*>& fighters);
    void Write(bool completed, bool isWin, float time);

    // The hero number of a fighter made from the template "HeroN" (copies may add a suffix); -1 otherwise.
    static int HeroNumber(const std::string& objectName);
    // The share of its steered steps a fighter's head was above its hips; -1 for one never steered.
    static float UprightShare(const StickMan& fighter);

private:
    struct Entry {
        Engine::Handle<StickMan> fighter;
        int hero = -1;
        bool enemy = false;
        float hp = 0.0f;
        float maxHP = 0.0f;
        bool dead = false;
        float upright = -1.0f;
    };

    // Returns whether anything of the entry changed.
    bool Refresh(Entry& entry) const;
    void WriteEntry(nlohmann::ordered_json& item, const Entry& entry);
    void WritePhysics(nlohmann::ordered_json& section);
    void TrackStall(bool completed, float time);

    std::vector<Entry> entries_;
    // The entries whose fighters were in the scene when last enlisted.
    std::vector<size_t> live_;
    // Entries whose fighters left the scene since the last write: written once more.
    std::vector<size_t> leaving_;
    // The longest the opponents went without touching, in seconds of the level's clock.
    int contactsSeen_ = 0;
    float lastContact_ = 0.0f;
    float longestStall_ = 0.0f;
    // What the physics section last said, so an unchanged frame writes nothing.
    Engine::PhysicsStats written_{-1.0f, 0};
    float writtenStall_ = -1.0f;
    bool uprightChanged_ = true;
};

} // namespace Game
