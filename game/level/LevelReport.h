#pragma once

#include "engine/core/Handle.h"
#include "engine/data/Report.h"
#include "engine/physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
}

namespace Game {

class StickMan;

// The fight's sections of the run report: the outcome ("level"), every fighter that took part ("fighters")
// and what the physics did ("physics": the fastest body, the most contacts touching at once, the speed cap
// and the knock-back bound of the fighters' scale, and the share of steered time the human fighters' heads
// were above their hips; how long an ad covered the level and how far the fight clock moved under it). A
// fighter stays listed with its last values after its body has left the scene. The level follows the fight
// every frame in plain values and the sections are written only when the report is read, so a steady frame
// builds no JSON; only the fighters still in the scene are looked at, so an endless run's frame does not slow
// with every fighter it has seen. The report keeps the part after the level's scene is gone: its last values
// stay.
class LevelReport : public Engine::ReportPart {
public:
    // A new level: nothing seen yet. Its sections take their places in the report at the first Track.
    void Begin();
    // Adds fighters not seen before, in the order given.
    void Enlist(const std::vector<StickMan*>& fighters);
    // The level's state at the end of a frame.
    void Track(bool completed, bool isWin, float time);

    void Write(nlohmann::ordered_json& sections) const override;
    bool Owns(std::string_view key) const override;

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

    static void Refresh(Entry& entry);
    static void WriteEntry(nlohmann::ordered_json& item, const Entry& entry);
    void WritePhysics(nlohmann::ordered_json& section) const;
    void TrackStall(bool completed, float time);

    bool begun_ = false;
    bool tracked_ = false;
    bool completed_ = false;
    bool isWin_ = false;
    float time_ = 0.0f;
    std::vector<Entry> entries_;
    // The entries whose fighters were in the scene when last enlisted.
    std::vector<size_t> live_;
    // The longest the opponents went without touching, in seconds of the level's clock.
    int contactsSeen_ = 0;
    float lastContact_ = 0.0f;
    float longestStall_ = 0.0f;
    // Real seconds the level spent under an ad, and how far its fight clock moved meanwhile.
    float coveredSeconds_ = 0.0f;
    float fightTimeCovered_ = 0.0f;
    Engine::PhysicsStats stats_{};
};

} // namespace Game
