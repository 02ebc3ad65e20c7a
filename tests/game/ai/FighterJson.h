#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>

// Small fighters as scene data, for scenes that need fighters but not the full ragdoll templates.
namespace FighterJson {

using Json = nlohmann::json;

enum BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

inline Json At(Engine::Vector2 position) {
    return Json::array({position.x, position.y});
}

// One body part: a square body of mass 1 with the given extra components.
inline Json Part(const std::string& name, const std::string& tag, Engine::Vector2 localPosition,
                 BodyType bodyType, Json components = Json::array()) {
    components.insert(components.begin(), {{{"type", "RigidBody"}, {"bodyType", bodyType}, {"mass", 1.0}},
                                           {{"type", "BoxCollider"}, {"size", {0.4, 0.4}}}});
    return {{"name", name}, {"tag", tag}, {"position", At(localPosition)}, {"components", components}};
}

// A fighter: a root with StickMan over its parts, all with the side's tag.
inline Json Fighter(const std::string& name, const std::string& tag, Engine::Vector2 position, Json parts,
                    Json rootComponents = Json::array(), float scale = 1.0f) {
    rootComponents.insert(rootComponents.begin(), Json{{"type", "StickMan"}});
    return {{"name", name},
            {"tag", tag},
            {"position", At(position)},
            {"scale", scale},
            {"components", rootComponents},
            {"children", parts}};
}

// A fighter of one part, "Torso", that carries the steering component ("EnemyAI" or "PlayerController").
inline Json Steered(const std::string& name, const std::string& steering, Engine::Vector2 position,
                    BodyType bodyType = Kinematic) {
    const std::string tag = steering == "EnemyAI" ? "Enemy" : "Player";
    return Fighter(name, tag, position,
                   Json::array({Part("Torso", tag, {}, bodyType, Json::array({{{"type", steering}}}))}));
}

inline Json LevelManager() {
    return {{"name", "Level"}, {"components", Json::array({{{"type", "LevelManager"}}})}};
}

} // namespace FighterJson
