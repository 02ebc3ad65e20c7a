#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/ObjectStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class SceneObject;
class Component;
class TemplateStore;

// Builds object trees from scene and template files:
//   { "objects": [ { "name": "Floor", "tag": "Wall", "active": true, "position": [0, -4], "rotation": 0,
//                    "scale": [1, 1], "z": 0,
//                    "components": [ { "type": "BoxCollider", "size": [20, 1] } ],
//                    "children": [ ... ] },
//                  { "template": "Fighter", "name": "Enemy", "position": [3, 0] } ] }
// A template file holds one tree under "object". Fields not given keep the defaults from code.
// On a copy of a template, a component entry of a type the template's root already has sets that
// component's fields (the n-th entry of a type, the n-th such component); other entries add components.
// A reference is "@Top/Child" from the file's top-level objects, or "template:Name".
// A broken object is logged (file, JSON path, what was expected) and skipped; a broken file throws.
class SceneLoader {
public:
    explicit SceneLoader(TemplateStore& templates) : templates_(templates) {}

    std::vector<std::unique_ptr<SceneObject>> LoadSceneFile(const std::filesystem::path& file);
    std::vector<std::unique_ptr<SceneObject>> LoadTemplateFile(const std::filesystem::path& file);
    // The same from JSON already in memory; fileName is what errors call it.
    std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& document,
                                                         const std::string& fileName);

private:
    SceneObject* BuildObject(const nlohmann::json& data, SceneObject* parent, FieldReader& reader);
    SceneObject* TryBuildObject(const nlohmann::json& data, SceneObject* parent, FieldReader& reader);
    SceneObject* MakeObject(const nlohmann::json& data, SceneObject* parent, FieldReader& reader);
    void ReadProperties(const nlohmann::json& data, SceneObject& object, FieldReader& reader);
    void ReadComponent(const nlohmann::json& data, SceneObject& object, std::vector<Component*>& inherited,
                       FieldReader& reader);
    void ReadChildren(const nlohmann::json& data, SceneObject& object, FieldReader& reader);
    SceneObject* Resolve(const std::string& reference) const;

    TemplateStore& templates_;
    ObjectStore store_;
    std::vector<SceneObject*> topLevel_;
};

} // namespace Engine
