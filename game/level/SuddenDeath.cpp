/*
 * Breaks a stalemate by throwing the living fighters at each other. OnPhysicsStep works in two
 * stages: it first times how long the sum from HealthLeft has stayed the same, and once closing_
 * is set it runs the shove timer instead. closing_ is not taken back, so later damage does not
 * stop the shoves; only the end of the level does. Each Shove is followed by WriteReport, which
 * keeps the report's section level with the counters.
 */
#include "game/level/SuddenDeath.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"

#include <vector>

namespace Game {

namespace {

// The middle of a fighter's parts: its root stays where it was spawned while the body flies.
Engine::Vector2 Centre(const StickMan& fighter, std::vector<Engine::RigidBody*>& parts) {
    // The bodies go back to the caller too, so Shove pushes exactly the parts that were averaged.
    parts = fighter.Object().GetComponentsInChildren<Engine::RigidBody>();
    Engine::Vector2 sum;
    for (const Engine::RigidBody* part : parts) {
        sum = sum + part->Position();
    }
    return parts.empty() ? fighter.Object().Position() : sum / static_cast<float>(parts.size());
}

} // namespace

void SuddenDeath::OnFirstFrame() {
    if (caption) {
        caption->SetActive(false);
    }
    WriteReport();
}

float SuddenDeath::HealthLeft() const {
    const LevelManager* level = LevelManager::Instance();
    float left = 0.0f;
    if (level) {
        for (const Engine::Handle<StickMan>& fighter : level->stickmen) {
            // A handle that no longer resolves adds nothing, so a fighter with health left who
            // leaves the scene counts as a change.
            left += fighter ? fighter->CurHP : 0.0f;
        }
    }
    return left;
}

void SuddenDeath::OnPhysicsStep(float stepTime) {
    const LevelManager* level = LevelManager::Instance();
    if (!level || level->Completed) {
        if (caption && closing_) {
            caption->SetActive(false);
        }
        return;
    }
    if (!level->Active) {
        return;
    }
    fightTime_ += stepTime;
    const float health = HealthLeft();
    if (!closing_) {
        // A change in either direction restarts the count. lastHealth_ starts at -1, which no sum
        // of zero or more equals, so the first step restarts it as well.
        stalled_ = health != lastHealth_ ? 0.0f : stalled_ + stepTime;
        lastHealth_ = health;
        if (stalled_ < stallSeconds) {
            return;
        }
        closing_ = true;
        closedAt_ = fightTime_;
        // A full timer makes the first shove fall in the same step that closes the arena.
        sinceShove_ = shoveEvery;
        if (caption) {
            caption->SetActive(true);
        }
    }
    sinceShove_ += stepTime;
    if (sinceShove_ >= shoveEvery) {
        sinceShove_ = 0.0f;
        Shove();
        WriteReport();
    }
}

// Each living fighter toward the nearest other one.
void SuddenDeath::Shove() {
    // Not checked for null: OnPhysicsStep has already returned if there is no level.
    const LevelManager* level = LevelManager::Instance();
    std::vector<const StickMan*> living;
    for (const Engine::Handle<StickMan>& fighter : level->stickmen) {
        if (fighter && !fighter->Dead) {
            living.push_back(fighter.Get());
        }
    }
    std::vector<Engine::Vector2> centres;
    std::vector<std::vector<Engine::RigidBody*>> parts(living.size());
    for (size_t i = 0; i < living.size(); ++i) {
        centres.push_back(Centre(*living[i], parts[i]));
    }
    // With the default values the first shove gives 6, the second 7 and the fifth 10.
    const float speed = shoveSpeed + shoveGrowth * static_cast<float>(shoves_);
    for (size_t i = 0; i < living.size(); ++i) {
        const Engine::Vector2* nearest = nullptr;
        for (size_t j = 0; j < living.size(); ++j) {
            if (j != i && (!nearest || (centres[j] - centres[i]).SquaredLength() <
                                           (*nearest - centres[i]).SquaredLength())) {
                nearest = &centres[j];
            }
        }
        // A lone survivor has nobody to fly at.
        if (!nearest) {
            continue;
        }
        const float toward = nearest->x >= centres[i].x ? 1.0f : -1.0f;
        const Engine::Vector2 change{toward * speed, shoveLift};
        // The same change is added to every part, so the body moves as a whole and keeps the
        // motion its parts had against each other.
        for (Engine::RigidBody* part : parts[i]) {
            part->SetVelocity(part->Velocity() + change);
        }
    }
    ++shoves_;
}

void SuddenDeath::WriteReport() const {
    nlohmann::ordered_json& section = Engine::Runtime::Current().GetReport().Section("suddenDeath");
    section["closing"] = closing_;
    section["closedAt"] = closedAt_;
    section["shoves"] = shoves_;
}

} // namespace Game
