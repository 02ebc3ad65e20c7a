#pragma once

#include "engine/Runtime.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

#include <string>

namespace Engine {

// Managers reached through a static reference, most of which live across scene loads.
namespace Singleton {

enum class Made { Silently, Announced };

// The remembered instance, else the first one in the scene, else nothing: for the optional pieces of a scene,
// which are never made up when the scene has none.
template <class T> T* Find(Handle<T>& instance) {
    if (!instance && Runtime::HasCurrent()) {
        instance = Runtime::Current().GetScene().FindFirst<T>();
    }
    return instance.Get();
}

// The remembered instance, else the first one in the scene, else a new object named after the class. A
// manager made this way was never set up by scene data, so the announced kinds say so in the log.
template <class T> T* Locate(Handle<T>& instance, const std::string& className, Made made = Made::Announced) {
    if (instance) {
        return instance.Get();
    }
    Scene& scene = Runtime::Current().GetScene();
    if (T* found = scene.FindFirst<T>()) {
        instance = found;
        return found;
    }
    instance = scene.CreateObject(className)->AddComponent<T>();
    if (made == Made::Announced) {
        Log::Info("Could not locate an " + className + " object. " + className +
                  " was generated automatically.");
    }
    return instance.Get();
}

// Keeps the manager's object across scene loads, unless an older manager of the kind is already there:
// then the newcomer removes itself and says so by returning false.
template <class T> bool KeepFirst(T& manager) {
    Scene& scene = manager.GetScene();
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

} // namespace Singleton

} // namespace Engine
