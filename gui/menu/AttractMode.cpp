/*
 * Stages endless fights between two computer-driven fighters behind the menu. On the first frame
 * it sets gravity, borrows the walls of a random arena and spawns a pair. Each physics step then
 * pushes both fighters toward each other's heads, until one is dead or gone. That starts a
 * sequence which pauses, clears the pair and spawns the next, with waiting_ holding the steering
 * back in the meantime.
 */
#include "gui/menu/AttractMode.h"

#include "engine/Runtime.h"
#include "engine/core/DataError.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/ai/EnemyAI.h"
#include "game/combat/DamageDealer.h"
#include "game/fighter/StickMan.h"

#include <algorithm>
#include <memory>
#include <string>

namespace GUI {

namespace {

constexpr const char* WallTag = "Wall";
// The fight scenes' gravity; the menu has no fight flow to switch it on.
const Engine::Vector2 Gravity{0.0f, -9.81f};
// How far above the opponent's head a fighter aims, so it strikes down as the computer's fighters do.
constexpr float AimAbove = 1.2f;
// Keeps some upward push even when the opponent is far below.
constexpr float LeastLift = 0.3f;

// Every object carries its own tag, so changing only the root would leave the body parts with the
// template's tag.
void Retag(Engine::SceneObject& object, const std::string& tag) {
    object.SetTag(tag);
    for (Engine::SceneObject* child : object.Children()) {
        Retag(*child, tag);
    }
}

} // namespace

void AttractMode::OnFirstFrame() {
    Engine::Runtime::Current().Physics().SetGravity(Gravity);
    // The walls come before the fighters, so the first pair has its floor from the start. If no
    // arena can be built, the pair is spawned all the same.
    BuildArena();
    SpawnPair();
}

void AttractMode::BuildArena() {
    if (arenas.empty()) {
        return;
    }
    const std::string& arena = arenas[Engine::Random::Range(0, static_cast<int>(arenas.size()))];
    // Only the walls and floors: the arena's fighters, hazards and screens belong to a fight.
    nlohmann::json walls = {{"objects", nlohmann::json::array()}};
    try {
        const nlohmann::json document = Engine::ReadJsonFile(Engine::AssetPaths::Scene(arena));
        // A scene without an "objects" list counts as an empty one and ends in the warning about
        // missing walls.
        for (const nlohmann::json& object : document.value("objects", nlohmann::json::array())) {
            // The type is tested first, because value() throws on anything that is not a JSON
            // object.
            if (object.is_object() && object.value("tag", "") == WallTag) {
                walls["objects"].push_back(object);
            }
        }
    } catch (const Engine::DataError& error) {
        Engine::Log::Warning(std::string("AttractMode: no arena walls: ") + error.what());
        return;
    }
    if (walls["objects"].empty()) {
        Engine::Log::Warning("AttractMode: \"" + arena + "\" has no walls; the fighters fight in the open");
        return;
    }
    Engine::SceneLoader loader(Engine::Runtime::Current().Templates());
    // The scene takes over the built objects; the arena's display name goes along as the source of
    // the data.
    GetScene().Adopt(loader.BuildScene(walls, Engine::DisplayName(Engine::AssetPaths::Scene(arena))));
}

void AttractMode::SpawnPair() {
    fighters_.clear();
    // Allows OnPhysicsStep to steer again after the pause between pairs.
    waiting_ = false;
    const int count = static_cast<int>(fighterTemplates.size());
    if (count == 0) {
        return;
    }
    const int first = Engine::Random::Range(0, count);
    int second = Engine::Random::Range(0, count);
    // Avoids a fighter meeting its own double when there is a choice: with four templates and 3
    // drawn twice, the second becomes (3 + 1) % 4 = 0. A single template has to fight itself.
    if (count > 1 && second == first) {
        second = (second + 1) % count;
    }
    const int picks[2] = {first, second};
    // Successive pairs alternate between the two halves of the screen. With an offset of 4 and a
    // spawnDistance of 2, one pair starts at x = -6 and -2 and the next at 2 and 6.
    const float middle = pairs_++ % 2 == 0 ? -offset : offset;
    for (int side = 0; side < 2; ++side) {
        const Engine::SceneObject* original = fighterTemplates[picks[side]].Get();
        if (!original) {
            continue;
        }
        Engine::SceneObject* fighter = Engine::Runtime::Current().Instantiate(*original);
        fighter->SetPosition({middle + (side == 0 ? -spawnDistance : spawnDistance), 0.0f});
        Retag(*fighter, SideTags[side]);
        for (Game::DamageDealer* dealer : fighter->GetComponentsInChildren<Game::DamageDealer>(true)) {
            // Heard and read over the menu otherwise: the hit texts go to the menu's own canvas.
            dealer->silent = true;
            dealer->hitTextTemplate = {};
        }
        fighters_.emplace_back(fighter);
    }
}

void AttractMode::OnPhysicsStep(float /*stepTime*/) {
    // Steering needs a complete pair, since each fighter aims at the other.
    if (fighters_.size() != 2 || waiting_) {
        return;
    }
    for (size_t side = 0; side < 2; ++side) {
        const Engine::SceneObject* own = fighters_[side].Get();
        const Engine::SceneObject* other = fighters_[1 - side].Get();
        const auto* ownMan = own ? own->GetComponent<Game::StickMan>() : nullptr;
        const auto* otherMan = other ? other->GetComponent<Game::StickMan>() : nullptr;
        // Both fighters are checked in the first pass already, so no force is applied in the step
        // that ends a fight.
        if (!ownMan || !otherMan || ownMan->Dead || otherMan->Dead) {
            // Without this flag, every step during the pause would start another NextPair.
            waiting_ = true;
            StartSequence(NextPair(), "NextPair");
            return;
        }
        auto* steering = own->GetComponentInChildren<Game::EnemyAI>(true);
        Engine::RigidBody* body = steering ? steering->Object().GetComponent<Engine::RigidBody>() : nullptr;
        if (!body) {
            continue;
        }
        // The head is the preferred target; a fighter without such a child is aimed at by its own
        // position.
        const Engine::SceneObject* head = other->FindChild("Head");
        const Engine::Vector2 target = head ? head->Position() : other->Position();
        const Engine::Vector2 from = body->Object().Position();
        // Full force from one unit away, less when closer: a target 0.4 to the right gives 0.4 of
        // moveForce.
        const float sideways = std::clamp(target.x - from.x, -1.0f, 1.0f);
        // With the head level with the body the sum is 1.2, cut to 1. With the head 0.7 lower it
        // is 0.5, and at 1.5 lower the result of -0.3 is raised to 0.3.
        const float lift = std::clamp(target.y + AimAbove - from.y, LeastLift, 1.0f);
        body->AddForce({sideways * steering->moveForce, lift * steering->liftForce});
    }
}

Engine::Sequence AttractMode::NextPair() {
    co_await Engine::WaitSeconds(pause);
    for (const Engine::Handle<Engine::SceneObject>& fighter : fighters_) {
        // A fighter may already have left the scene, so only those still there are removed.
        // SpawnPair then clears the old handles.
        if (fighter) {
            GetScene().Remove(fighter.Get());
        }
    }
    SpawnPair();
}

} // namespace GUI
