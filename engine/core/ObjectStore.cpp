/*
 * Creates, hands over and destroys scene objects held in one flat list, whose order is the order
 * they were added in.
 */
#include "engine/core/ObjectStore.h"

#include "engine/core/SceneObject.h"

namespace Engine {

ObjectStore::~ObjectStore() {
    // Children before parents, so no object outlives the parent it points at.
    while (!objects_.empty()) {
        objects_.pop_back();
    }
}

SceneObject* ObjectStore::Create(const std::string& name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(name);
    SceneObject* created = object.get();
    // The store owns the object before it is linked, so the list already holds it when SetParent
    // runs.
    objects_.push_back(std::move(object));
    if (parent) {
        created->SetParent(parent, false);
    }
    return created;
}

void ObjectStore::AddAll(std::vector<std::unique_ptr<SceneObject>> objects) {
    for (auto& object : objects) {
        objects_.push_back(std::move(object));
    }
}

std::vector<std::unique_ptr<SceneObject>> ObjectStore::TakeAll() {
    // Leaves an empty store behind, so its destructor has nothing left to delete.
    return std::exchange(objects_, {});
}

std::vector<SceneObject*> ObjectStore::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (!object->Parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

} // namespace Engine
