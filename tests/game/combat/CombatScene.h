#pragma once

#include "app/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/fighter/StickMan.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace CombatTests {

// Small fight scenes written as scene data: round weightless bodies that strike and are struck, alone or as
// parts of a fighter, so the real loader, physics and contact dispatch decide every hit.
class CombatFixture : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    // With the knock-back of 45 a dealer has by default where the fighters are not scaled down.
    static nlohmann::json Dealer(const std::string& type, float hitPower = 30.0f) {
        return {{"type", "DamageDealer"}, {"damager_type", type}, {"hitPower", hitPower}, {"force", 45.0}};
    }

    static nlohmann::json Receiver(const std::string& part, bool onlyForSteelArms = false) {
        return {{"type", "DamageReceiver"}, {"body_part", part}, {"onlyForSteelArms", onlyForSteelArms}};
    }

    // A ball of radius 0.25 and mass 1 (unless told) that gravity leaves alone.
    static nlohmann::json Body(const std::string& name, const std::string& tag, Engine::Vector2 at,
                               nlohmann::json components, float mass = 1.0f) {
        components.push_back({{"type", "RigidBody"}, {"mass", mass}, {"gravityScale", 0.0}});
        components.push_back({{"type", "CircleCollider"}, {"radius", 0.25}});
        return {{"name", name}, {"tag", tag}, {"position", {at.x, at.y}}, {"components", components}};
    }

    static nlohmann::json Fighter(const std::string& name, const std::string& tag, nlohmann::json parts,
                                  nlohmann::json components = nlohmann::json::array()) {
        components.push_back({{"type", "StickMan"}});
        return {{"name", name}, {"tag", tag}, {"components", components}, {"children", parts}};
    }

    void LoadObjects(const std::vector<nlohmann::json>& objects) { Load({{"objects", objects}}); }

    Engine::SceneObject& Find(const std::string& name) {
        Engine::SceneObject* object = GetScene().FindObject(name);
        if (!object) {
            throw std::runtime_error("no object " + name);
        }
        return *object;
    }
    template <class T> T& Get(const std::string& name) {
        T* component = Find(name).GetComponent<T>();
        if (!component) {
            throw std::runtime_error(name + " lacks the component");
        }
        return *component;
    }

    // Puts a body at rest onto a point; a contact with what lies there begins on the next step.
    void Place(const std::string& name, Engine::Vector2 at) {
        auto& body = Get<Engine::RigidBody>(name);
        body.Teleport({at, 0.0f});
        body.SetVelocity({});
    }

    float Speed(const std::string& name) { return Get<Engine::RigidBody>(name).Velocity().Length(); }
    double GameTime() { return runtime->GetTime().gameTime; }
    void RunUntil(double gameTime) {
        while (GameTime() < gameTime) {
            RunFrames(1);
        }
    }

    const nlohmann::ordered_json& Hits() { return runtime->GetReport().Section("hits"); }
    int Count(const std::string& key) {
        const nlohmann::ordered_json& section = runtime->GetReport().Section(key);
        return section.is_number() ? section.get<int>() : 0;
    }
};

} // namespace CombatTests
