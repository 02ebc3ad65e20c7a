#pragma once

#include <unordered_map>

namespace Engine {

class SceneObject;
class Component;

// While a tree is copied: which copy stands for which original, so references into the tree
// point into the copy and references out of it stay as they were.
struct CloneMap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    template <class T> T* Map(T* original) const;
};

} // namespace Engine
