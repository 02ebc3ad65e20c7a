#pragma once

#include "engine/Runtime.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

#include <string>

namespace Game {

// The managers that live across scene loads and are reached through a static reference.
namespace KeptSingleton {

// The remembered instance, else the first one in the scene, else a new object named after the class
// (which then has no output and plays nothing).
template <class T> T* Locate(Engine::Handle<T>& instance, const std::string& className) {
    if (instance) {
        return instance.Get();
    }
    Engine::Scene& scene = Engine::Runtime::Current().GetScene();
    if (T* found = scene.FindFirst<T>()) {
        instance = found;
        return found;
    }
    T* made = scene.CreateObject(className)->AddComponent<T>();
    instance = made;
    Engine::Log::Info("Could not locate an " + className + " object. " + className +
                      " was generated automatically.");
    return made;
}

// Keeps the manager's object across scene loads, unless an older manager of the kind is already there:
// then the newcomer removes itself and says so by returning false.
template <class T> bool KeepFirst(T& manager) {
    Engine::Scene& scene = manager.GetScene();
    for (T* other : scene.FindAll<T>()) {
        if (other == &manager) {
            break;
        }
        if (!scene.IsRemovalPending(&other->Object())) {
            scene.Remove(&manager.Object());
            return false;
        }
    }
    scene.KeepAcrossLoads(&manager.Object());
    return true;
}

} // namespace KeptSingleton

} // namespace Game
