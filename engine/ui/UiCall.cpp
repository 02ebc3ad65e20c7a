/*
 * Carries out calls that scene data describes by name: a target object, an optional component type
 * and an operation. Invoke looks up the object and the operation anew each time, and logs a
 * warning and returns if either is missing. InvokeAll runs a list in order, and the codec reads
 * calls from JSON and copies them through a clone map.
 */
#include "engine/ui/UiCall.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

// The first match in component order wins. An empty component name lets any component supply the
// operation; a given one has to equal the type's name exactly. owner is written only on a match,
// so it is valid just when the result is not null.
const ComponentType::Operation* FindOperation(const SceneObject& target, const UiCall& call,
                                              Component*& owner) {
    for (const auto& component : target.Components()) {
        if (!call.component.empty() && component->Type().Name() != call.component) {
            continue;
        }
        if (const ComponentType::Operation* operation = component->Type().FindOperation(call.operation)) {
            owner = component.get();
            return operation;
        }
    }
    return nullptr;
}

} // namespace

void UiCall::Invoke(const SceneObject& caller) const {
    // Names the call in both warnings, as "Door.Open" with a component or just "Open" without.
    const std::string what = (component.empty() ? std::string() : component + ".") + operation;
    SceneObject* object = target.Get();
    if (!object) {
        Log::Warning("\"" + caller.Name() + "\" calls " + what + " on an object that is missing");
        return;
    }
    Component* owner = nullptr;
    const ComponentType::Operation* found = FindOperation(*object, *this, owner);
    if (!found) {
        Log::Warning("\"" + caller.Name() + "\" calls " + what + ", which \"" + object->Name() +
                     "\" does not have");
        return;
    }
    (*found)(*owner);
}

void InvokeAll(const std::vector<UiCall>& calls, const SceneObject& caller) {
    // A copy, since an operation may change the list it was called from.
    const std::vector<UiCall> pending = calls;
    for (const UiCall& call : pending) {
        call.Invoke(caller);
    }
}

void FieldCodec<UiCall>::Read(UiCall& target, const nlohmann::json& value, FieldReader& reader) {
    if (!value.is_object() || !value.contains("target") || !value.contains("operation")) {
        reader.Fail("expected { \"target\": \"@Object\", \"component\": \"Type\", \"operation\": \"Name\" }");
    }
    {
        // The block ends the path's life before the next field is read, so each path covers one
        // field.
        FieldPath path(reader, "target");
        FieldCodec<Handle<SceneObject>>::Read(target.target, value["target"], reader);
    }
    {
        FieldPath path(reader, "operation");
        FieldCodec<std::string>::Read(target.operation, value["operation"], reader);
    }
    // The component is optional, so an old name is cleared first; otherwise reading into a used
    // call would keep it and narrow the search.
    target.component.clear();
    if (value.contains("component")) {
        FieldPath path(reader, "component");
        FieldCodec<std::string>::Read(target.component, value["component"], reader);
    }
}

UiCall FieldCodec<UiCall>::Copy(const UiCall& value, const CloneMap& map) {
    // Only the target goes through the map; the names are copied as they are, since they are
    // looked up on whatever object the copy points to.
    return {FieldCodec<Handle<SceneObject>>::Copy(value.target, map), value.component, value.operation};
}

} // namespace Engine
