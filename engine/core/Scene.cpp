/*
 * Takes objects and their components from arrival through the frame stages to deletion. Arriving
 * objects are indexed by name, tag and component type, then created and enabled if active. Relist
 * keeps the stage lists in step with each component's state, and the Run calls walk those lists.
 * Remove only queues; FlushRemovals, called outside the stages, does the deleting. Copies made
 * again and again circle between retiring_ (out, with a due time) and retired_ (switched off,
 * ready for Reuse).
 */
#include "engine/core/Scene.h"

#include "engine/core/Assert.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace Engine {

Scene::Scene() = default;

// Goes through DestroyNow so that components still get OnDisable and OnRemove while the scene's
// indexes and sequences exist; destroying the members alone would skip those calls.
Scene::~Scene() {
    DestroyNow(store_.Roots());
}

// Under an inactive parent the object is only indexed; its components get OnCreate when the tree
// is first switched on.
SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
    SceneObject* object = store_.Create(name, parent);
    Register(*object);
    if (object->ActiveInHierarchy()) {
        BringToLife({object});
    }
    return object;
}

// The pointers are noted before the move empties each unique_ptr. Everything is registered before
// the first OnCreate, so a component can already look up the active objects that arrived with it.
void Scene::Adopt(std::vector<std::unique_ptr<SceneObject>> objects) {
    std::vector<SceneObject*> adopted;
    for (auto& object : objects) {
        adopted.push_back(object.get());
        store_.Add(std::move(object));
    }
    for (SceneObject* object : adopted) {
        Register(*object);
    }
    BringToLife(adopted);
}

void Scene::Register(SceneObject& object) {
    RB_ASSERT(object.scene_ == nullptr || object.scene_ == this, "an object joined a second scene");
    object.scene_ = this;
    byName_[object.name_].push_back(&object);
    byTag_[object.tag_].push_back(&object);
    for (const auto& component : object.components_) {
        RegisterComponent(*component);
    }
}

// order_ only grows, so it serves both to sort lookups and as key in the stage lists. A cached
// lookup leaves out buckets that were empty when it was built, so the cache is dropped when a
// bucket gets its first entry. A bucket that runs empty may stay cached: the map's vectors keep
// their addresses, and an empty one adds nothing.
void Scene::RegisterComponent(Component& component) {
    component.order_ = nextOrder_++;
    components_.push_back(&component);
    std::vector<Component*>& bucket = byType_[typeid(component)];
    if (bucket.empty()) {
        bucketCache_.clear();
    }
    bucket.push_back(&component);
}

// Must run while the object and its components are alive, since name, tag and dynamic type are
// read to find the entries.
void Scene::Unregister(SceneObject& object) {
    [[maybe_unused]] const size_t named = std::erase(byName_[object.name_], &object);
    [[maybe_unused]] const size_t tagged = std::erase(byTag_[object.tag_], &object);
    RB_ASSERT(named == 1 && tagged == 1,
              "an object left the scene under a name or tag it was not indexed by");
    for (const auto& component : object.components_) {
        [[maybe_unused]] const size_t typed = std::erase(byType_[typeid(*component)], component.get());
        RB_ASSERT(typed == 1, "a component left the scene without being indexed by its type");
    }
}

void Scene::Reindex(SceneObject& object, const std::string& oldName, const std::string& oldTag,
                    const std::string& newName, const std::string& newTag) {
    if (oldName != newName) {
        [[maybe_unused]] const size_t named = std::erase(byName_[oldName], &object);
        RB_ASSERT(named == 1, "a renamed object was not indexed by its old name");
        byName_[newName].push_back(&object);
    }
    if (oldTag != newTag) {
        [[maybe_unused]] const size_t tagged = std::erase(byTag_[oldTag], &object);
        RB_ASSERT(tagged == 1, "a retagged object was not indexed by its old tag");
        byTag_[newTag].push_back(&object);
    }
}

void Scene::OnComponentAdded(Component& component) {
    RegisterComponent(component);
    if (component.Object().ActiveInHierarchy()) {
        CreateAndEnable({&component});
    }
}

void Scene::ComponentsOf(const std::vector<SceneObject*>& objects, bool onlyActive,
                         std::vector<Component*>& found) const {
    for (SceneObject* object : objects) {
        if (onlyActive && !object->ActiveInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components_) {
            found.push_back(component.get());
        }
    }
}

void Scene::BringToLife(const std::vector<SceneObject*>& objects) {
    auto components = componentLists_.Borrow();
    ComponentsOf(objects, true, *components);
    CreateAndEnable(*components);
}

// OnCreate goes to the whole list before the first OnEnable, so OnEnable can rely on its
// neighbours being set up. Each flag is set before its call, because the call may switch objects
// and enter here again for the same components. A disabled component still gets OnCreate, but no
// OnEnable.
void Scene::CreateAndEnable(const std::vector<Component*>& components) {
    auto loan = handleLists_.Borrow();
    std::vector<Handle<Component>>& handles = *loan;
    handles.assign(components.begin(), components.end());
    for (const Handle<Component>& component : handles) {
        if (component && !component->created_) {
            component->created_ = true;
            // This number must be set before Relist, which files the component in firstFrames_
            // under it.
            component->createdOrder_ = nextCreated_++;
            Relist(*component.Get());
            component->OnCreate();
        }
    }
    // A creation step may already have switched an object or component off again.
    for (const Handle<Component>& component : handles) {
        if (component && component->IsActiveAndEnabled() && !component->enableNotified_) {
            component->enableNotified_ = true;
            component->OnEnable();
        }
    }
}

// enableNotified_ pairs the calls: only a component that got OnEnable gets OnDisable. Clearing it
// first keeps a nested switch-off from repeating the call.
void Scene::Disable(const std::vector<Component*>& components) {
    auto loan = handleLists_.Borrow();
    std::vector<Handle<Component>>& handles = *loan;
    handles.assign(components.begin(), components.end());
    for (const Handle<Component>& component : handles) {
        if (component && component->enableNotified_) {
            component->enableNotified_ = false;
            component->OnDisable();
        }
    }
}

void Scene::Subtree(SceneObject& root, std::vector<SceneObject*>& objects) const {
    root.VisitDepthFirst(true, [&](const SceneObject& object) {
        objects.push_back(const_cast<SceneObject*>(&object));
        return true;
    });
}

// Sequences do not run on inactive objects: switching an object off ends those started on it.
void Scene::OnActiveInHierarchyChanged(SceneObject& object, bool active) {
    auto subtree = objectLists_.Borrow();
    Subtree(object, *subtree);
    // Before any call: what those calls switch is then listed from where it stands.
    Relist(*subtree);
    if (active) {
        BringToLife(*subtree);
        return;
    }
    sequences_.StopAllOn(*subtree);
    // Gathered without the active filter, since the subtree is inactive by now and the filter
    // would leave nothing to disable.
    auto components = componentLists_.Borrow();
    ComponentsOf(*subtree, false, *components);
    Disable(*components);
}

void Scene::Remove(SceneObject* object) {
    if (object && object->scene_ == this && !object->removed_) {
        object->removed_ = true;
        pendingRemoval_.emplace_back(object);
    }
}

void Scene::Remove(SceneObject* object, float delaySeconds) {
    if (object) {
        timedRemoval_.push_back(
            {Handle<SceneObject>(object), sequences_.Now() + std::max(0.0f, delaySeconds)});
    }
}

// The list holds raw pointers, so a component deleted along with its object must be struck from
// it, as DestroyNow does.
void Scene::Remove(Component* component) {
    if (component && std::find(pendingComponentRemoval_.begin(), pendingComponentRemoval_.end(), component) ==
                         pendingComponentRemoval_.end()) {
        pendingComponentRemoval_.push_back(component);
    }
}

// A copy retired at 12.0 with a delay of 1.5 falls due at 13.5; a negative delay counts as zero.
// nextRetireDue_ takes the minimum, so RetireDue can tell with one comparison whether to look.
void Scene::Retire(SceneObject* copy, const SceneObject& original, float delaySeconds) {
    if (copy) {
        retiring_.push_back({Handle<SceneObject>(copy), Handle<const SceneObject>(&original),
                             sequences_.Now() + std::max(0.0f, delaySeconds)});
        nextRetireDue_ = std::min(nextRetireDue_, retiring_.back().dueTime);
    }
}

// Searches from the back and fills the freed slot with the last entry, which has already been
// passed over: with [A, B, C] and B wanted, C moves into B's slot and [A, C] remains. Matches
// whose copy is gone or about to be removed are dropped on the way. The copy handed out is then on
// neither list, so it must be given to Retire again to come back.
SceneObject* Scene::Reuse(const SceneObject& original, size_t most) {
    for (size_t i = retired_.size(); i-- > 0;) {
        Retired& retired = retired_[i];
        if (retired.original.Get() != &original) {
            continue;
        }
        SceneObject* copy = retired.copy.Get();
        if (i + 1 != retired_.size()) {
            retired = std::move(retired_.back());
        }
        retired_.pop_back();
        if (copy && !IsRemovalPending(copy)) {
            copy->SetActive(true);
            return copy;
        }
    }
    // No match is left in retired_ here, so the count covers copies that are out. With most = 8,
    // eight out restart the one due first, while seven give nullptr.
    return CopiesOf(original) >= most ? RestartOldest(original) : nullptr;
}

SceneObject* Scene::RestartOldest(const SceneObject& original) {
    auto oldest = retiring_.end();
    for (auto at = retiring_.begin(); at != retiring_.end(); ++at) {
        SceneObject* copy = at->copy.Get();
        if (at->original.Get() == &original && copy && !IsRemovalPending(copy) &&
            (oldest == retiring_.end() || at->dueTime < oldest->dueTime)) {
            oldest = at;
        }
    }
    if (oldest == retiring_.end()) {
        return nullptr;
    }
    SceneObject* copy = oldest->copy.Get();
    // Erased before the switching, whose calls may add to retiring_ and so invalidate the
    // iterator.
    retiring_.erase(oldest);
    copy->SetActive(false);
    copy->SetActive(true);
    return copy;
}

void Scene::Stock(SceneObject* copy, const SceneObject& original) {
    if (copy) {
        copy->SetActive(false);
        retired_.push_back(
            {Handle<SceneObject>(copy), Handle<const SceneObject>(&original), sequences_.Now()});
        // Every copy may be out at once.
        retiring_.reserve(retiring_.size() + retired_.size());
    }
}

// A copy handed out by Reuse and not yet given to Retire again is not counted.
size_t Scene::CopiesOf(const SceneObject& original) const {
    const auto of = [&original](const Retired& entry) {
        return entry.copy && entry.original.Get() == &original;
    };
    return static_cast<size_t>(std::count_if(retiring_.begin(), retiring_.end(), of) +
                               std::count_if(retired_.begin(), retired_.end(), of));
}

// Most frames nothing is due and nothing died: then nothing is looked at.
void Scene::RetireDue(double gameTime) {
    const bool due = gameTime >= nextRetireDue_;
    if (due) {
        SwitchOffDue(gameTime);
    }
    // Whatever was destroyed may have been a copy or an original, so a changed count is enough to
    // sweep both lists.
    if (due || SceneObject::DestroyedSoFar() != destroyedSeen_) {
        destroyedSeen_ = SceneObject::DestroyedSoFar();
        LetGoOfTheGone();
    }
}

void Scene::SwitchOffDue(double gameTime) {
    // Worked out afresh from the entries that stay: with copies due at 5 and 9 and the time at 6,
    // the first is switched off and 9 remains. With none left it stays infinite.
    nextRetireDue_ = std::numeric_limits<double>::infinity();
    for (Retired& retiring : retiring_) {
        SceneObject* copy = retiring.copy.Get();
        if (copy && retiring.dueTime <= gameTime) {
            copy->SetActive(false);
            retired_.push_back(std::move(retiring));
            retiring.copy = nullptr;
        } else {
            nextRetireDue_ = std::min(nextRetireDue_, retiring.dueTime);
        }
    }
}

// Copies removed with their scene are let go; so are those of an original that is gone.
void Scene::LetGoOfTheGone() {
    std::erase_if(retiring_, [](const Retired& retiring) { return !retiring.copy; });
    std::erase_if(retired_, [this](const Retired& retired) {
        if (retired.copy && retired.original) {
            return false;
        }
        // Does nothing when the copy itself is gone. Otherwise it only queues, and the loop at the
        // end of FlushRemovals deletes the copy in the same flush.
        Remove(retired.copy.Get());
        return true;
    });
}

// Only the object given to Remove carries the flag, so the parents are asked too: a child goes
// with its parent.
bool Scene::IsRemovalPending(const SceneObject* object) const {
    for (const SceneObject* current = object; current; current = current->parent_) {
        if (current->removed_) {
            return true;
        }
    }
    return false;
}

// The flag sits on the root, since a load keeps or clears a tree whole. An object moved under
// another root therefore follows that root's flag.
void Scene::KeepAcrossLoads(SceneObject* object) {
    if (object) {
        object->Root()->keptAcrossLoads_ = true;
    }
}

bool Scene::IsKeptAcrossLoads(const SceneObject* object) const {
    const SceneObject* root = object;
    while (root && root->parent_) {
        root = root->parent_;
    }
    return root && root->keptAcrossLoads_;
}

SceneObject* Scene::FindObject(const std::string& name) const {
    auto found = byName_.find(name);
    if (found == byName_.end()) {
        return nullptr;
    }
    for (SceneObject* object : found->second) {
        RB_ASSERT(object->name_ == name && object->scene_ == this, "the name index holds a stale object");
        if (object->ActiveInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

// Receivers are gathered before the first call, because an operation may add components and change
// components_ under the loop. Activity is tested while gathering, so one switched off by an
// earlier receiver is still called.
int Scene::SendToEvery(const std::string& operation) {
    std::vector<Handle<Component>> receivers;
    for (Component* component : components_) {
        if (component->Type().FindOperation(operation) && component->Object().ActiveInHierarchy()) {
            receivers.emplace_back(component);
        }
    }
    int ran = 0;
    for (const Handle<Component>& receiver : receivers) {
        // A receiver may remove another before its turn.
        if (receiver) {
            (*receiver->Type().FindOperation(operation))(*receiver.Get());
            ++ran;
        }
    }
    return ran;
}

SceneObject* Scene::FindObjectWithTag(const std::string& tag) const {
    const std::vector<SceneObject*> tagged = FindObjectsWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> tagged;
    if (auto found = byTag_.find(tag); found != byTag_.end()) {
        for (SceneObject* object : found->second) {
            if (object->ActiveInHierarchy()) {
                tagged.push_back(object);
            }
        }
    }
    return tagged;
}

namespace {
enum Listed : uint8_t {
    OnFirstFrames = 1 << 0,
    OnPhysicsSteps = 1 << 1,
    OnFrames = 1 << 2,
    OnLateFrames = 1 << 3
};

// Each bit of listed mirrors membership in one list, so a list is touched only when membership
// changes. The key must be the one used at insertion, as Erase goes by it alone. A component with
// only frame code goes from 1 to 4 when its first frame comes.
void SetListed(Component& component, uint8_t& listed, Listed list, bool wanted, OrderedComponents& entries,
               uint64_t key) {
    if (wanted == ((listed & list) != 0)) {
        return;
    }
    if (wanted) {
        entries.Insert(key, component);
        listed |= list;
    } else {
        entries.Erase(key);
        listed &= static_cast<uint8_t>(~list);
    }
}
} // namespace

// A component waits for its first frame or takes part in stages, never both. This has to run after
// a change to created_, enabled_, firstFrameDone_ or the object's activity, or the asserts in the
// walks meet a component that does not belong there.
void Scene::Relist(Component& component) {
    const bool live = component.created_ && component.enabled_ && component.object_->ActiveInHierarchy();
    const bool started = live && component.firstFrameDone_;
    const uint8_t calls = component.Type().StageCalls();
    uint8_t& listed = component.listed_;
    SetListed(component, listed, OnFirstFrames, live && !started, firstFrames_, component.createdOrder_);
    SetListed(component, listed, OnPhysicsSteps, started && (calls & PhysicsStepCall), physicsSteps_,
              component.order_);
    SetListed(component, listed, OnFrames, started && (calls & FrameCall), frames_, component.order_);
    SetListed(component, listed, OnLateFrames, started && (calls & LateFrameCall), lateFrames_,
              component.order_);
}

void Scene::Relist(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        for (const auto& component : object->components_) {
            Relist(*component);
        }
    }
}

void Scene::Unlist(Component& component) {
    uint8_t& listed = component.listed_;
    SetListed(component, listed, OnFirstFrames, false, firstFrames_, component.createdOrder_);
    SetListed(component, listed, OnPhysicsSteps, false, physicsSteps_, component.order_);
    SetListed(component, listed, OnFrames, false, frames_, component.order_);
    SetListed(component, listed, OnLateFrames, false, lateFrames_, component.order_);
}

// The lists hold exactly the components that run, so a stage asks nothing of the others. Components added
// during the stage wait for their first frame; removals wait for the end of the frame.
template <class Call> void Scene::ForEachRunning(OrderedComponents& stage, Call&& call) {
    // A count rather than a flag, so that an inner stage ending does not hide an outer one.
    ++callDepth_;
    stage.Walk([&call](Component& component) {
        RB_ASSERT(component.firstFrameDone_ && component.IsActiveAndEnabled(),
                  "a stage list held a component that does not run");
        call(component);
    });
    --callDepth_;
}

// A first frame may create components that are then ready in the same pass.
void Scene::RunFirstFrames() {
    firstFrames_.Walk([this](Component& component) {
        RB_ASSERT(!component.firstFrameDone_ && component.IsActiveAndEnabled(),
                  "the first-frame list held a component that is not waiting for one");
        // Marked and relisted before the call, so that what OnFirstFrame switches starts from the
        // right lists. Relist takes the component off the list being walked; Walk notices and goes
        // on after its key. Components created meanwhile have a higher createdOrder_ and are still
        // reached.
        component.firstFrameDone_ = true;
        Relist(component);
        component.OnFirstFrame();
    });
}

void Scene::RunPhysicsStep(float stepTime) {
    ForEachRunning(physicsSteps_, [stepTime](Component& component) { component.OnPhysicsStep(stepTime); });
}

void Scene::RunFrame(float deltaTime) {
    ForEachRunning(frames_, [deltaTime](Component& component) { component.OnFrame(deltaTime); });
}

void Scene::RunLateFrame(float deltaTime) {
    ForEachRunning(lateFrames_, [deltaTime](Component& component) { component.OnLateFrame(deltaTime); });
}

void Scene::RunSequences(bool endOfFrame, double gameTime, uint64_t frame) {
    sequences_.Resume(endOfFrame, gameTime, frame);
}

// Due timed removals and copies whose original is gone are queued before the loop at the end, so
// they are deleted in this same flush. Single components go before whole objects.
void Scene::FlushRemovals(double gameTime) {
    RB_ASSERT(callDepth_ == 0, "removals took effect while the components of a stage were being called");
    for (TimedRemoval& timed : timedRemoval_) {
        if (timed.object && timed.dueTime <= gameTime) {
            Remove(timed.object.Get());
            timed.object = nullptr;
        }
    }
    std::erase_if(timedRemoval_, [](const TimedRemoval& timed) { return !timed.object; });
    RetireDue(gameTime);
    DestroyComponents();
    // Removal calls may remove more; keep going until nothing is left to remove.
    while (!pendingRemoval_.empty()) {
        std::vector<SceneObject*> roots;
        for (const Handle<SceneObject>& object : std::exchange(pendingRemoval_, {})) {
            if (object) {
                roots.push_back(object.Get());
            }
        }
        DestroyNow(roots);
    }
}

// The list is taken over first, so components queued by OnDisable or OnRemove do not disturb the
// loop and wait for a later flush. Lists and indexes are cleared while the component is alive,
// since its type and order_ are needed to find the entries; erasing it from its object comes last,
// as that deletes it.
void Scene::DestroyComponents() {
    for (Component* component : std::exchange(pendingComponentRemoval_, {})) {
        Disable({component});
        component->OnRemove();
        sequences_.StopAll(*component);
        SceneObject& object = component->Object();
        std::erase(components_, component);
        Unlist(*component);
        std::erase(byType_[typeid(*component)], component);
        std::erase_if(object.components_,
                      [component](const auto& owned) { return owned.get() == component; });
    }
}

// Roots may repeat or contain one another; with a parent and its child both given, the set lets
// the child in once. Sequences stop first, then all OnDisable calls run, then all OnRemove calls,
// with the trees still linked.
void Scene::DestroyNow(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> doomed;
    std::unordered_set<const SceneObject*> doomedSet;
    for (SceneObject* root : roots) {
        if (!doomedSet.contains(root)) {
            std::vector<SceneObject*> subtree;
            Subtree(*root, subtree);
            for (SceneObject* object : subtree) {
                if (doomedSet.insert(object).second) {
                    doomed.push_back(object);
                }
            }
        }
    }
    std::vector<Component*> components;
    ComponentsOf(doomed, false, components);
    const std::unordered_set<const Component*> componentSet(components.begin(), components.end());
    sequences_.StopAllOn(doomed);
    Disable(components);
    for (Component* component : components) {
        component->OnRemove();
    }
    for (SceneObject* object : doomed) {
        Unregister(*object);
        // Links between two doomed objects can stay, as both are deleted together; only a
        // surviving parent has to forget the child.
        if (object->parent_ && !doomedSet.contains(object->parent_)) {
            std::erase(object->parent_->children_, object);
            object->parent_->NoteShapeChange();
        }
    }
    const auto isDoomed = [&](const Component* component) { return componentSet.contains(component); };
    std::erase_if(components_, isDoomed);
    for (OrderedComponents* list : {&firstFrames_, &physicsSteps_, &frames_, &lateFrames_}) {
        list->EraseIf(isDoomed);
    }
    std::erase_if(pendingComponentRemoval_, isDoomed);
    // Deletion comes last, because the steps above still read the objects and their components.
    store_.EraseIf([&](const SceneObject& object) { return doomedSet.contains(&object); });
}

void Scene::ClearForLoad() {
    RB_ASSERT(callDepth_ == 0,
              "a scene load cleared the scene while the components of a stage were being called");
    std::vector<SceneObject*> roots;
    for (SceneObject* root : store_.Roots()) {
        if (!root->keptAcrossLoads_) {
            roots.push_back(root);
        }
    }
    DestroyNow(roots);
}

// Returns handles because the calls made while the new scene arrives may remove some of these
// before they are notified.
std::vector<Handle<Component>> Scene::KeptComponents() const {
    std::vector<Handle<Component>> kept;
    for (Component* component : components_) {
        if (IsKeptAcrossLoads(&component->Object())) {
            kept.emplace_back(component);
        }
    }
    return kept;
}

// Activity is asked at each component's turn, so one switched off by an earlier OnSceneLoaded is
// skipped; a disabled component on an active object is still told.
void Scene::NotifySceneLoaded(const std::vector<Handle<Component>>& kept, int buildIndex) {
    for (const Handle<Component>& component : kept) {
        if (component && component->Object().ActiveInHierarchy()) {
            component->OnSceneLoaded(buildIndex);
        }
    }
}

} // namespace Engine
