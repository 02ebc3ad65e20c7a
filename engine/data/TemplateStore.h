#pragma once

#include "engine/core/ObjectStore.h"

#include <map>
#include <set>
#include <string>

namespace Engine {

class SceneObject;

// The templates that scene data names ("template:Blood"): loaded from assets/templates on first
// use and kept, never alive themselves; copies of them are made into the scene.
class TemplateStore {
public:
    // Empty when the template is missing or broken; the reason is logged once.
    SceneObject* Get(const std::string& name);
    void Clear();

private:
    SceneObject* Load(const std::string& name);

    ObjectStore store_;
    std::map<std::string, SceneObject*> loaded_;
    std::set<std::string> loading_;
};

} // namespace Engine
