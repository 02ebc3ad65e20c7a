#pragma once

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/StickMan.h"
#include "tests/game/combat/CombatScene.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace FighterTests {

// Fighters in a walled arena, written as scene data and run through the real loader, physics and frame.
class FighterFixture : public CombatTests::CombatFixture {
protected:
    static constexpr float FightGravity = -9.81f;

    // A floor at y = -2 and walls at x = +-10, as a level has them.
    static nlohmann::json Arena() {
        auto wall = [](const char* name, Engine::Vector2 at, Engine::Vector2 size) {
            return nlohmann::json{{"name", name},
                                  {"tag", "Wall"},
                                  {"position", {at.x, at.y}},
                                  {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y}}}}}};
        };
        return nlohmann::json::array(
            {wall("Floor", {0, -2.5f}, {22, 1}), wall("LeftWall", {-10.5f, 4}, {1, 14}),
             wall("RightWall", {10.5f, 4}, {1, 14}), wall("Ceiling", {0, 10.5f}, {22, 1})});
    }

    // The part of a fighter, which shares its name with the parts of every other fighter.
    template <class T = Engine::SceneObject> T& PartOf(const std::string& fighter, const std::string& part) {
        Engine::SceneObject* object = Find(fighter).FindChild(part);
        if (!object) {
            throw std::runtime_error(fighter + " has no part " + part);
        }
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            return *object;
        } else {
            return *object->GetComponent<T>();
        }
    }

    void RunFor(double seconds) { RunUntil(GameTime() + seconds); }
};

} // namespace FighterTests
