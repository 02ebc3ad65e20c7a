#pragma once

#include "engine/core/Component.h"
#include "engine/core/ListLender.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/OrderedComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceRunner.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

// The live objects of the running game: the loaded scene and the objects kept across loads.
//
// Order of one frame (driven by Runtime::Frame):
//   1. first frames of components that became ready (in creation order)
//   2. physics steps at the fixed rate; each: OnPhysicsStep, world step, contacts dispatched
//   3. OnFrame of every enabled component on an active object, in creation order
//   4. sequences waiting for seconds or the next frame resume, in the order they started
//   5. OnLateFrame, in creation order
//   6. drawing, then sequences waiting for the end of the frame resume
//   7. removals take effect (OnDisable, OnRemove, deletion), then a requested scene load
// Objects that arrive together (a loaded scene, a copied template) get OnCreate on all their
// components first, then OnEnable on all, in tree order.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // A new active top-level object (or child), live at once.
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Takes a tree built outside the scene and brings it to life; returns the root objects.
    void Adopt(std::vector<std::unique_ptr<SceneObject>> objects);

    // Takes effect at the end of the frame; the object still runs until then.
    void Remove(SceneObject* object);
    void Remove(SceneObject* object, float delaySeconds);
    void Remove(Component* component);
    bool IsRemovalPending(const SceneObject* object) const;
    // For copies made again and again (a splash each hit): after the delay the copy is switched off and kept,
    // and Reuse hands it out again for the same original, switched on, in place of a new copy.
    void Retire(SceneObject* copy, const SceneObject& original, float delaySeconds);
    // A retired copy of the original, active again; nullptr when none is waiting. When none is and `most`
    // copies are already out, the one due back first is handed out again, switched off and on so it starts
    // over: a burst of hits then makes no more copies.
    SceneObject* Reuse(const SceneObject& original, size_t most = SIZE_MAX);
    // A copy made ahead of need: switched off at once, before it runs a frame, and kept for Reuse.
    void Stock(SceneObject* copy, const SceneObject& original);
    // Copies of the original that are out or waiting to be reused.
    size_t CopiesOf(const SceneObject& original) const;
    void KeepAcrossLoads(SceneObject* object);
    bool IsKeptAcrossLoads(const SceneObject* object) const;

    // Lookups over active objects, in creation order.
    SceneObject* FindObject(const std::string& name) const;
    SceneObject* FindObjectWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    // Components of a kind on active objects, enabled or not.
    template <class T> std::vector<T*> FindAll() const;
    // The same into a list the caller keeps: once it has grown, a lookup every frame allocates nothing.
    template <class T> void FindAll(std::vector<T*>& found) const;
    template <class T> T* FindFirst() const;
    std::vector<SceneObject*> Roots() const { return store_.Roots(); }
    size_t ObjectCount() const { return store_.Objects().size(); }

    // Frame stages, called by the runtime in the order documented above.
    void RunFirstFrames();
    void RunPhysicsStep(float stepTime);
    void RunFrame(float deltaTime);
    void RunLateFrame(float deltaTime);
    void RunSequences(bool endOfFrame, double gameTime, uint64_t frame);
    void FlushRemovals(double gameTime);
    // Removes every object not kept across loads, at once, with the usual removal calls.
    void ClearForLoad();
    // The components that a scene load will notify: those on objects kept across loads, taken
    // before the new scene arrives, since a manager made with the scene is set up by its creation.
    std::vector<Handle<Component>> KeptComponents() const;
    void NotifySceneLoaded(const std::vector<Handle<Component>>& kept, int buildIndex);

    // Calls the named operation on every component of an active object that has it, in creation order, and
    // tells how many ran: how a layer reaches one above it that it may not know by name.
    int SendToEvery(const std::string& operation);

    SequenceRunner& Sequences() { return sequences_; }
    const SequenceRunner& Sequences() const { return sequences_; }

private:
    friend class SceneObject;
    friend class Component;

    struct TimedRemoval {
        Handle<SceneObject> object;
        double dueTime;
    };
    struct Retired {
        Handle<SceneObject> copy;
        Handle<const SceneObject> original;
        double dueTime;
    };
    void RetireDue(double gameTime);
    void SwitchOffDue(double gameTime);
    void LetGoOfTheGone();
    SceneObject* RestartOldest(const SceneObject& original);

    void OnComponentAdded(Component& component);
    void OnActiveInHierarchyChanged(SceneObject& object, bool active);
    void Reindex(SceneObject& object, const std::string& oldName, const std::string& oldTag,
                 const std::string& newName, const std::string& newTag);
    void Register(SceneObject& object);
    void Unregister(SceneObject& object);
    void RegisterComponent(Component& component);
    void BringToLife(const std::vector<SceneObject*>& objects);
    void CreateAndEnable(const std::vector<Component*>& components);
    void Disable(const std::vector<Component*>& components);
    void ComponentsOf(const std::vector<SceneObject*>& objects, bool onlyActive,
                      std::vector<Component*>& found) const;
    void Subtree(SceneObject& root, std::vector<SceneObject*>& objects) const;
    void DestroyNow(const std::vector<SceneObject*>& roots);
    void DestroyComponents();
    // Puts the component on the lists of what it takes part in now, and off the others.
    void Relist(Component& component);
    void Relist(const std::vector<SceneObject*>& objects);
    void Unlist(Component& component);
    template <class Call> void ForEachRunning(OrderedComponents& stage, Call&& call);
    template <class T> const std::vector<const std::vector<Component*>*>& BucketsOf() const;

    ObjectStore store_;
    std::vector<Component*> components_;
    // Created and switched on, first frame still to come, in the order they were created.
    OrderedComponents firstFrames_;
    // Past their first frame, switched on, with code of their own for the stage; in the order they were made.
    OrderedComponents physicsSteps_;
    OrderedComponents frames_;
    OrderedComponents lateFrames_;
    std::unordered_map<std::string, std::vector<SceneObject*>> byName_;
    std::unordered_map<std::string, std::vector<SceneObject*>> byTag_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    mutable std::unordered_map<std::type_index, std::vector<const std::vector<Component*>*>> bucketCache_;
    std::vector<Handle<SceneObject>> pendingRemoval_;
    std::vector<Component*> pendingComponentRemoval_;
    std::vector<TimedRemoval> timedRemoval_;
    std::vector<Retired> retiring_;
    std::vector<Retired> retired_;
    // The earliest a retiring copy may be due (none is before it), and how many objects had been destroyed
    // when the lists were last looked through for copies and originals that are gone.
    double nextRetireDue_ = 0.0;
    uint64_t destroyedSeen_ = 0;
    SequenceRunner sequences_;
    // Lists for the calls that switch objects on and off, which a fight makes every few frames.
    mutable ListLender<SceneObject*> objectLists_;
    mutable ListLender<Component*> componentLists_;
    ListLender<Handle<Component>> handleLists_;
    uint64_t nextOrder_ = 1;
    uint64_t nextCreated_ = 1;
    // Stages under way; removals wait until none is, so a stage never calls a deleted component.
    int callDepth_ = 0;
};

template <class T> const std::vector<const std::vector<Component*>*>& Scene::BucketsOf() const {
    auto cached = bucketCache_.find(typeid(T));
    if (cached != bucketCache_.end()) {
        return cached->second;
    }
    std::vector<const std::vector<Component*>*> buckets;
    for (const auto& [type, bucket] : byType_) {
        if (!bucket.empty() && dynamic_cast<T*>(bucket.front())) {
            buckets.push_back(&bucket);
        }
    }
    return bucketCache_[typeid(T)] = std::move(buckets);
}

template <class T> void Scene::FindAll(std::vector<T*>& found) const {
    found.clear();
    for (const std::vector<Component*>* bucket : BucketsOf<T>()) {
        for (Component* component : *bucket) {
            if (component->Object().ActiveInHierarchy()) {
                found.push_back(static_cast<T*>(component));
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const T* a, const T* b) {
        return static_cast<const Component*>(a)->order_ < static_cast<const Component*>(b)->order_;
    });
}

template <class T> std::vector<T*> Scene::FindAll() const {
    std::vector<T*> found;
    FindAll(found);
    return found;
}

// The earliest made, without gathering them all.
template <class T> T* Scene::FindFirst() const {
    Component* first = nullptr;
    for (const std::vector<Component*>* bucket : BucketsOf<T>()) {
        for (Component* component : *bucket) {
            if ((!first || component->order_ < first->order_) && component->Object().ActiveInHierarchy()) {
                first = component;
            }
        }
    }
    return static_cast<T*>(first);
}

} // namespace Engine
