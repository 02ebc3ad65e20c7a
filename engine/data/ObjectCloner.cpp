#include "engine/data/ObjectCloner.h"

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

void CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
              std::vector<std::unique_ptr<SceneObject>>& objects) {
    auto copy = std::make_unique<SceneObject>(original.Name());
    SceneObject* made = copy.get();
    objects.push_back(std::move(copy));
    map.objects[&original] = made;
    made->SetTag(original.Tag());
    made->SetActive(original.ActiveSelf());
    if (parent) {
        made->SetParent(parent, false);
    }
    made->SetLocalPosition(original.LocalPosition());
    made->SetLocalRotation(original.LocalRotation());
    made->SetLocalScale(original.LocalScale());
    made->SetZ(original.Z());
    for (const auto& component : original.Components()) {
        if (Component* added = made->AddComponent(component->Type())) {
            added->SetEnabled(component->Enabled());
            map.components[component.get()] = added;
        }
    }
    for (const SceneObject* child : original.Children()) {
        CopyTree(*child, made, map, objects);
    }
}

} // namespace

std::vector<std::unique_ptr<SceneObject>> ObjectCloner::Clone(const SceneObject& original) {
    std::vector<std::unique_ptr<SceneObject>> objects;
    CloneMap map;
    CopyTree(original, nullptr, map, objects);
    // Fields last, once every copy exists, so references anywhere in the tree can be mapped.
    for (const auto& [source, copy] : map.components) {
        source->Type().CopyFields(*source, *copy, map);
    }
    // A copy of a child starts where the original sits in the world, at the top level.
    objects.front()->SetWorldPose(original.WorldPose());
    objects.front()->SetLocalScale(original.LossyScale());
    return objects;
}

} // namespace Engine
