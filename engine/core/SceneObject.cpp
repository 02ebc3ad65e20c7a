/*
 * Implements a scene tree node whose links, active state, transform and components stay consistent
 * as it is edited. Changes of name, tag and effective active state are reported to the scene when
 * there is one, and edits to the tree stamp a new shape version up the chain of parents. World
 * poses are computed on demand through the parents, except that an attached body supplies its own.
 * The pose setters all go through one routine that moves the object and then puts the bodies below
 * it back in place.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

namespace {
uint64_t destroyed = 0;
uint64_t shapeChanges = 0;
} // namespace

SceneObject::~SceneObject() {
    ++destroyed;
}

uint64_t SceneObject::DestroyedSoFar() {
    return destroyed;
}

void SceneObject::SetName(const std::string& name) {
    if (name == name_) {
        return;
    }
    // Runs while name_ still holds the old value; assigning first would hand the scene the new
    // name twice.
    if (scene_) {
        scene_->Reindex(*this, name_, tag_, name, tag_);
    }
    name_ = name;
}

void SceneObject::SetTag(const std::string& tag) {
    if (tag == tag_) {
        return;
    }
    if (scene_) {
        scene_->Reindex(*this, name_, tag_, name_, tag);
    }
    tag_ = tag;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // Stamped even if the effective flag stayed the same, as when switching on under an inactive
    // parent, where the scene is not told.
    NoteShapeChange();
    if (scene_ && wasActive != activeInHierarchy_) {
        scene_->OnActiveInHierarchyChanged(*this, !wasActive);
    }
}

// Below an object whose flag did not change nothing changes either.
void SceneObject::RefreshActiveInHierarchy() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;
    }
    // Must be stored before the children are visited, because each child reads this flag to work
    // out its own.
    activeInHierarchy_ = active;
    for (SceneObject* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void SceneObject::NoteShapeChange() {
    // One counter serves all objects, so a version is not repeated even when an object moves
    // between trees.
    const uint64_t version = ++shapeChanges;
    for (SceneObject* object = this; object; object = object->parent_) {
        object->shapeVersion_ = version;
    }
}

SceneObject* SceneObject::Root() {
    SceneObject* object = this;
    while (object->parent_) {
        object = object->parent_;
    }
    return object;
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    // For "Arm/Hand" the head is "Arm", and "Hand" is then looked up below it. Only the first
    // child with a matching name is followed.
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->name_ == head) {
            return slash == std::string::npos ? child : child->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// The walk starts at the parent, so an object is not its own descendant; SetParent therefore tests
// for itself separately.
bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* object = parent_; object; object = object->parent_) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which would make
    // upward walks such as Root() run forever.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) {
        return;
    }
    // Pose and scale are read before the links change, since both are computed through parent_.
    const Pose world = WorldPose();
    const Vector2 worldScale = LossyScale();
    const bool wasActive = activeInHierarchy_;
    if (parent_) {
        std::erase(parent_->children_, this);
        // The old chain of parents is stamped here; the call further down reaches only the new
        // one.
        parent_->NoteShapeChange();
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    RefreshActiveInHierarchy();
    NoteShapeChange();
    if (keepWorldPose && !body_) {
        SetLocalFromWorld(world);
        const Vector2 parentScale = parent_ ? parent_->LossyScale() : Vector2{1.0f, 1.0f};
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where
        // the parent's scale is zero, the world scale is used as it is.
        localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y};
    }
    if (scene_ && wasActive != activeInHierarchy_) {
        scene_->OnActiveInHierarchyChanged(*this, !wasActive);
    }
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The limit is taken after the removal: in A, B, C, moving A to index 1 gives B, A, C, and an
    // index of 9 puts it last.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
    parent_->NoteShapeChange();
}

Vector2 SceneObject::LocalPosition() const {
    if (!body_) {
        return localPosition_;
    }
    return parent_ ? parent_->InverseTransformPoint(body_->CurrentPose().position)
                   : body_->CurrentPose().position;
}

float SceneObject::LocalRotation() const {
    if (!body_) {
        return localRotation_;
    }
    return body_->CurrentPose().rotation - (parent_ ? parent_->Rotation() : 0.0f);
}

void SceneObject::SetLocalPosition(Vector2 position) {
    const Vector2 world = parent_ ? parent_->TransformPoint(position) : position;
    MoveKeepingBodies({world, Rotation()});
}

void SceneObject::SetLocalRotation(float degrees) {
    MoveKeepingBodies({Position(), degrees + (parent_ ? parent_->Rotation() : 0.0f)});
}

void SceneObject::SetPosition(Vector2 position) {
    MoveKeepingBodies({position, Rotation()});
}

void SceneObject::SetRotation(float degrees) {
    MoveKeepingBodies({Position(), degrees});
}

void SceneObject::SetWorldPose(const Pose& pose) {
    MoveKeepingBodies(pose);
}

// One walk up the tree per call: asking the parent for its pose and its scale separately would walk the
// parent's own parents twice at every level, and the cost would double with each level of nesting. The walk
// stops at a body, whose pose is its own; above it only the scales are multiplied.
SceneObject::Frame SceneObject::WorldFrame() const {
    if (body_) {
        return {body_->CurrentPose(), ScaleInWorld()};
    }
    if (!parent_) {
        return {{localPosition_, localRotation_}, localScale_};
    }
    const Frame parent = parent_->WorldFrame();
    const Vector2 scale{parent.scale.x * localScale_.x, parent.scale.y * localScale_.y};
    return {{parent.Apply(localPosition_), parent.pose.rotation + localRotation_}, scale};
}

Vector2 SceneObject::ScaleInWorld() const {
    if (!parent_) {
        return localScale_;
    }
    const Vector2 parent = parent_->ScaleInWorld();
    return {parent.x * localScale_.x, parent.y * localScale_.y};
}

Vector2 SceneObject::Frame::Apply(Vector2 localPoint) const {
    // Scales, rotates, then shifts; InverseTransformPoint undoes this in reverse. At position (10,
    // 0), unrotated, with scale (2, 2), the local point (1, 0) lands at (12, 0).
    return pose.position + Vector2::Rotate({localPoint.x * scale.x, localPoint.y * scale.y}, pose.rotation);
}

Vector2 SceneObject::LossyScale() const {
    return ScaleInWorld();
}

Vector2 SceneObject::TransformPoint(Vector2 localPoint) const {
    return WorldFrame().Apply(localPoint);
}

Vector2 SceneObject::InverseTransformPoint(Vector2 worldPoint) const {
    const Frame frame = WorldFrame();
    const Vector2 unrotated = Vector2::Rotate(worldPoint - frame.pose.position, -frame.pose.rotation);
    const Vector2 scale = frame.scale;
    // A zero scale flattens its axis and cannot be inverted, so that coordinate becomes 0 instead
    // of a division by zero.
    return {scale.x != 0.0f ? unrotated.x / scale.x : 0.0f, scale.y != 0.0f ? unrotated.y / scale.y : 0.0f};
}

Vector2 SceneObject::TransformDirection(Vector2 localDirection) const {
    return Vector2::Rotate(localDirection, Rotation());
}

void SceneObject::SetLocalFromWorld(const Pose& pose) {
    // Reads the current parent_, so SetParent calls this only after linking the new parent.
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(pose.position);
        localRotation_ = pose.rotation - parent_->Rotation();
    } else {
        localPosition_ = pose.position;
        localRotation_ = pose.rotation;
    }
}

void SceneObject::CollectDescendantBodies(std::vector<SceneObject*>& bodies) const {
    for (SceneObject* child : children_) {
        if (child->body_) {
            bodies.push_back(child);
        }
        child->CollectDescendantBodies(bodies);
    }
}

// A move by code carries the bodies below along, keeping where they sit relative to this object;
// the physics engine writes body poses directly and never drags anything.
void SceneObject::MoveKeepingBodies(const Pose& newWorldPose) {
    std::vector<SceneObject*> bodies;
    CollectDescendantBodies(bodies);
    std::vector<Pose> relative;
    for (const SceneObject* object : bodies) {
        const Pose pose = object->WorldPose();
        // Recorded before the move, against the old pose. With unit scale and no rotation, a body
        // 3 to the right of an object that moves to (5, 0) ends at (8, 0).
        relative.push_back({InverseTransformPoint(pose.position), pose.rotation - Rotation()});
    }
    if (body_) {
        body_->TeleportTo(newWorldPose);
    } else {
        SetLocalFromWorld(newWorldPose);
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->body_->TeleportTo(
            {TransformPoint(relative[i].position), Rotation() + relative[i].rotation});
    }
}

void SceneObject::AttachBodyPose(BodyPose* body) {
    body_ = body;
}

void SceneObject::DetachBodyPose(BodyPose* body) {
    // A body that has since been replaced by another must not clear its successor.
    if (body_ != body) {
        return;
    }
    // The pose is read before the pointer is cleared, then stored as local values so the object
    // stays where the body left it.
    const Pose world = body_->CurrentPose();
    body_ = nullptr;
    SetLocalFromWorld(world);
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    if (!type.CanCreate()) {
        return nullptr;
    }
    std::unique_ptr<Component> component = type.Create();
    Component* added = component.get();
    AttachComponent(std::move(component), type);
    return added;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    // Owner and type are set before the scene hears of the component, so its callback can rely on
    // both.
    component->object_ = this;
    component->type_ = &type;
    Component* added = component.get();
    components_.push_back(std::move(component));
    if (scene_) {
        scene_->OnComponentAdded(*added);
    }
}

bool SceneObject::SendMessage(const std::string& operation) {
    bool received = false;
    // Indexing, not iterators: a receiver may add components while it runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component itself, not the vector's slot, so it survives a reallocation
        // when components are added.
        Component& component = *components_[i];
        if (const ComponentType::Operation* call = component.Type().FindOperation(operation)) {
            (*call)(component);
            received = true;
        }
    }
    return received;
}

void SceneObject::BroadcastMessage(const std::string& operation) {
    // The visit below tests only each object's own flag, so an inactive ancestor has to be caught
    // here.
    if (!ActiveInHierarchy()) {
        return;
    }
    // Receivers are gathered first as handles, because an operation may change the tree or destroy
    // a later receiver, whose handle then tests empty.
    std::vector<Handle<SceneObject>> receivers;
    VisitDepthFirst(false, [&](const SceneObject& object) {
        receivers.emplace_back(const_cast<SceneObject*>(&object));
        return true;
    });
    for (const Handle<SceneObject>& receiver : receivers) {
        if (receiver) {
            receiver->SendMessage(operation);
        }
    }
}

} // namespace Engine
