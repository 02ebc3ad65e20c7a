#pragma once

#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Game {

using TemplateList = std::vector<Engine::Handle<Engine::SceneObject>>;

// Entry index of a spawner's template list, or null after a log line naming the spawner, its scene and the
// list: a record or scene that asks for a template the scene does not give places nothing.
const Engine::SceneObject* TemplateAt(const TemplateList& list, int index, const Engine::Component& owner,
                                      const std::string& listName);

// "EnemiesSpawner on \"Spawner\" in scene \"EndlessModeLevelSolo\"": where a spawner's log line comes from.
std::string DescribeSpawner(const Engine::Component& owner);

} // namespace Game
