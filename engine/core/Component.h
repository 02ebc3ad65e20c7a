#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <string>

namespace Engine {

class SceneObject;
class Scene;
class ComponentType;
struct Contact;

// A piece of behaviour on a scene object. Its settings are public fields that scene data sets by name;
// the engine calls the hooks below at fixed moments of the frame (see Scene.h for the order).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Once, when the object is created or first becomes active, before any first frame of its scene.
    virtual void OnCreate() {}
    // Each time the component, or its object in the hierarchy, is switched on.
    virtual void OnEnable() {}
    // Each time it is switched off, and before removal.
    virtual void OnDisable() {}
    // Once, just before the component's first per-frame step; never inside the call that made it.
    virtual void OnFirstFrame() {}
    // Once per drawn frame, with the frame time scaled by the global time scale.
    virtual void OnFrame(float /*deltaTime*/) {}
    // After every component's OnFrame of the same frame: cameras and limb lines follow the bodies here.
    virtual void OnLateFrame(float /*deltaTime*/) {}
    // At the fixed physics rate, before the world steps.
    virtual void OnPhysicsStep(float /*stepTime*/) {}
    // After the step in which a contact of this object's collider began.
    virtual void OnContactBegin(const Contact& /*contact*/) {}
    // After every further step while that contact lasts.
    virtual void OnContactStay(const Contact& /*contact*/) {}
    // After the step in which it ended.
    virtual void OnContactEnd(const Contact& /*contact*/) {}
    // Once per loaded scene, for components on objects kept across scene loads.
    virtual void OnSceneLoaded(int /*buildIndex*/) {}
    // Just before the component is destroyed, at the end of the frame of its removal.
    virtual void OnRemove() {}

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    const ComponentType& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    SequenceId StartSequence(Sequence sequence, const std::string& name = {});
    void StopSequence(SequenceId id);
    void StopSequence(const std::string& name);
    void StopAllSequences();

    const LifeToken& GetLifeToken() const { return life_; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    LifeToken life_ = MakeLifeToken();
    uint64_t order_ = 0;
    // When OnCreate ran, in the scene's count: the order of first frames.
    uint64_t createdOrder_ = 0;
    // Which of the scene's stage lists hold the component.
    uint8_t listed_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool firstFrameDone_ = false;
    bool enableNotified_ = false;
};

} // namespace Engine
