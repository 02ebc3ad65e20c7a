#pragma once

#include <memory>
#include <vector>

namespace Engine {

class SceneObject;

// Copies an object tree (a template or a live object) with its components and their fields.
// References inside the tree point into the copy; references out of it are kept.
class ObjectCloner {
public:
    // The copy is detached: its objects are returned in tree order, the root first.
    static std::vector<std::unique_ptr<SceneObject>> Clone(const SceneObject& original);
};

} // namespace Engine
