#pragma once

#include "engine/core/BodyPose.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// A node of the scene tree: a name, a tag, an active flag, a 2D transform and components.
// Objects are owned by their scene (or by the template store) and addressed through handles.
class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    // Kept on the object and brought up to date whenever it or an ancestor is switched or re-parented.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // The scene the object lives in; empty for template objects, which never run.
    Scene* GetScene() const { return scene_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    // Changes whenever an object joins or leaves this object's subtree, or one in it is switched on or off or
    // moved among its siblings; never comes back to an earlier value. A list gathered from the subtree stays
    // good while this stays the same.
    uint64_t ShapeVersion() const { return shapeVersion_; }
    // Room for this many children, so objects moved under this one later allocate nothing.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    SceneObject* Root();
    // Finds a descendant by a path of child names separated by "/".
    SceneObject* FindChild(const std::string& path) const;
    bool IsDescendantOf(const SceneObject* ancestor) const;
    // With keepWorldPose the object stays where it is on screen; a body's world pose is never changed.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    // Where among its siblings the object sits; the UI draws children in this order.
    void SetSiblingIndex(size_t index);

    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    float LocalRotation() const;
    void SetLocalRotation(float degrees);
    Vector2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector2 scale) { localScale_ = scale; }
    // Drawing depth: larger values are farther away.
    float Z() const { return z_; }
    void SetZ(float z) { z_ = z; }

    Vector2 Position() const { return WorldPose().position; }
    void SetPosition(Vector2 position);
    float Rotation() const { return WorldPose().rotation; }
    void SetRotation(float degrees);
    // A body owns its world pose: nothing above it is asked.
    Pose WorldPose() const { return body_ ? body_->CurrentPose() : WorldFrame().pose; }
    void SetWorldPose(const Pose& pose);
    Vector2 LossyScale() const;
    Vector2 TransformPoint(Vector2 localPoint) const;
    Vector2 InverseTransformPoint(Vector2 worldPoint) const;
    Vector2 TransformDirection(Vector2 localDirection) const;

    template <class T> T* AddComponent();
    Component* AddComponent(const ComponentType& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then descendants depth first; inactive descendants only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each ancestor.
    template <class T> T* GetComponentInParent() const;

    // Calls the named operation on every component that has it; a component without it is skipped.
    // True when some component had the operation.
    bool SendMessage(const std::string& operation);
    // The same on this object and all its active descendants.
    void BroadcastMessage(const std::string& operation);

    // Set by a physics body that takes over the world pose; cleared when it lets go.
    void AttachBodyPose(BodyPose* body);
    void DetachBodyPose(BodyPose* body);
    BodyPose* GetBodyPose() const { return body_; }

    const LifeToken& GetLifeToken() const { return life_; }
    // Objects destroyed so far in this run, templates and all: a handle to an object can only empty when this
    // grows.
    static uint64_t DestroyedSoFar();

private:
    friend class Scene;
    friend class ObjectStore;

    void AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    template <class Visitor> void VisitDepthFirst(bool includeInactive, Visitor&& visit) const;
    // The world pose and the lossy scale together, from one walk up the tree.
    struct Frame {
        Pose pose;
        Vector2 scale;
        Vector2 Apply(Vector2 localPoint) const;
    };
    Frame WorldFrame() const;
    Vector2 ScaleInWorld() const;
    void RefreshActiveInHierarchy();
    // A new shape version for this object and every object above it.
    void NoteShapeChange();
    void SetLocalFromWorld(const Pose& pose);
    void MoveKeepingBodies(const Pose& newWorldPose);
    void CollectDescendantBodies(std::vector<SceneObject*>& bodies) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removed_ = false;
    bool keptAcrossLoads_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector2 localPosition_;
    float localRotation_ = 0.0f;
    Vector2 localScale_{1.0f, 1.0f};
    float z_ = 0.0f;
    BodyPose* body_ = nullptr;
    uint64_t shapeVersion_ = 0;
    LifeToken life_ = MakeLifeToken();
};

template <class T> T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(ComponentRegistry::Global().TypeOf<T>()));
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (IsKindOf<T>(*component)) {
            return AsKind<T>(component.get());
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> matches;
    for (const auto& component : components_) {
        if (IsKindOf<T>(*component)) {
            matches.push_back(AsKind<T>(component.get()));
        }
    }
    return matches;
}

template <class Visitor> void SceneObject::VisitDepthFirst(bool includeInactive, Visitor&& visit) const {
    if (!includeInactive && !activeSelf_) {
        return;
    }
    if (!visit(*this)) {
        return;
    }
    for (const SceneObject* child : children_) {
        child->VisitDepthFirst(includeInactive, visit);
    }
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return nullptr;
    }
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const SceneObject& object) {
        found = found ? found : object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> matches;
    if (!includeInactive && !ActiveInHierarchy()) {
        return matches;
    }
    VisitDepthFirst(includeInactive, [&](const SceneObject& object) {
        for (T* match : object.GetComponents<T>()) {
            matches.push_back(match);
        }
        return true;
    });
    return matches;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (T* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T> T* CloneMap::Map(T* original) const {
    if (!original) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<SceneObject, T>) {
        auto found = objects.find(original);
        return found == objects.end() ? original : static_cast<T*>(found->second);
    } else {
        auto found = components.find(original);
        return found == components.end() ? original : static_cast<T*>(found->second);
    }
}

template <class T>
void FieldCodec<Handle<T>>::Read(Handle<T>& target, const nlohmann::json& value, FieldReader& reader) {
    reader.DeferObject(value, [&target](SceneObject* object) {
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            target = object;
        } else {
            T* component = object ? object->GetComponent<T>() : nullptr;
            if (object && !component) {
                throw std::runtime_error("object \"" + object->Name() + "\" has no " +
                                         ComponentRegistry::Global().TypeOf<T>().Name());
            }
            target = component;
        }
    });
}

} // namespace Engine
