#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// An operation that scene data wires to a button or a text field:
//   { "target": "@Canvas/PauseMenu", "component": "PauseMenu", "operation": "onResumeClick" }
// The component is found on the target by its registered name; an empty name takes the first
// component that has the operation.
struct UiCall {
    Handle<SceneObject> target;
    std::string component;
    std::string operation;

    // A target, component or operation that cannot be found is a warning naming the caller, and nothing runs.
    void Invoke(const SceneObject& caller) const;
};

void InvokeAll(const std::vector<UiCall>& calls, const SceneObject& caller);

template <> struct FieldCodec<UiCall> {
    static void Read(UiCall& target, const nlohmann::json& value, FieldReader& reader);
    static UiCall Copy(const UiCall& value, const CloneMap& map);
};

} // namespace Engine
