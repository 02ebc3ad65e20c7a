#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Engine {

// The enabled components of an object that implement an interface (a UI role such as PointerHandler),
// in component order.
template <class T> std::vector<T*> EnabledComponents(const SceneObject& object) {
    std::vector<T*> found;
    for (const auto& component : object.Components()) {
        if (component->Enabled()) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
    }
    return found;
}

} // namespace Engine
