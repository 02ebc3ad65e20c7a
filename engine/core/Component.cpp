/*
 * Switches a component on and off and hands its sequences to the scene's runner. The methods cope
 * with a component that has no object or scene yet, except GetScene, which dereferences both and
 * so needs an object placed in a scene.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace Engine {

Scene& Component::GetScene() const {
    return *object_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // The stage lists are updated even for an inactive or not yet created component; the return
    // below skips only the hooks.
    if (object_ && object_->GetScene()) {
        object_->GetScene()->Relist(*this);
    }
    if (!object_ || !object_->GetScene() || !created_ || !object_->ActiveInHierarchy()) {
        return;
    }
    // The flag makes the two hooks alternate, and it changes before the call so that a hook
    // calling SetEnabled itself finds the state already up to date.
    if (enabled && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

SequenceId Component::StartSequence(Sequence sequence, const std::string& name) {
    Scene* scene = object_ ? object_->GetScene() : nullptr;
    if (!scene || !object_->ActiveInHierarchy()) {
        Log::Warning("A sequence was started on the inactive object \"" + (object_ ? object_->Name() : "") +
                     "\" and stopped");
        return 0;
    }
    SequenceRunner& runner = scene->Sequences();
    return runner.Start(*this, std::move(sequence), name, runner.Now(), runner.Frame());
}

void Component::StopSequence(SequenceId id) {
    if (Scene* scene = object_ ? object_->GetScene() : nullptr) {
        scene->Sequences().Stop(id);
    }
}

void Component::StopSequence(const std::string& name) {
    if (Scene* scene = object_ ? object_->GetScene() : nullptr) {
        scene->Sequences().Stop(*this, name);
    }
}

void Component::StopAllSequences() {
    if (Scene* scene = object_ ? object_->GetScene() : nullptr) {
        scene->Sequences().StopAll(*this);
    }
}

} // namespace Engine
