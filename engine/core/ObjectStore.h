#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// Owns a set of scene objects flat, in creation order, whatever their tree; parents and children
// only point at each other. Scenes, templates and trees under construction each use one.
class ObjectStore {
public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;
    ~ObjectStore();

    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    void Add(std::unique_ptr<SceneObject> object) { objects_.push_back(std::move(object)); }
    void AddAll(std::vector<std::unique_ptr<SceneObject>> objects);
    std::vector<std::unique_ptr<SceneObject>> TakeAll();
    // Deletes the objects for which the predicate holds; they must already be unlinked from the rest.
    template <class Predicate> void EraseIf(Predicate&& predicate);

    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    std::vector<SceneObject*> Roots() const;

private:
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

template <class Predicate> void ObjectStore::EraseIf(Predicate&& predicate) {
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& object) { return predicate(*object); });
}

} // namespace Engine
