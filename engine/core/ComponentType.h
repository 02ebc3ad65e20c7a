#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldReader.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

// The per-frame calls of a component class that run its own code; a component is called only in these.
enum StageCall : uint8_t {
    PhysicsStepCall = 1 << 0,
    FrameCall = 1 << 1,
    LateFrameCall = 1 << 2,
    AllStageCalls = PhysicsStepCall | FrameCall | LateFrameCall,
};

struct ComponentField {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
    std::function<void(const Component& original, Component& copy, const CloneMap&)> copy;
};

// What the engine knows of a component class: its data name, how to make one, the fields that
// scene data may set and the operations that messages and buttons may call by name.
class ComponentType {
public:
    using Operation = std::function<void(Component&)>;

    ComponentType(std::string name, std::type_index id, std::function<std::unique_ptr<Component>()> factory);

    const std::string& Name() const { return name_; }
    std::type_index Id() const { return id_; }
    bool CanCreate() const { return static_cast<bool>(factory_); }
    // Unique among all kinds of the run, never reused: a key for what is known of the kind.
    size_t Index() const { return index_; }
    uint8_t StageCalls() const { return stageCalls_; }
    void SetStageCalls(uint8_t calls) { stageCalls_ = calls; }
    std::unique_ptr<Component> Create() const { return factory_(); }

    void SetBase(const ComponentType* base) { base_ = base; }
    // A field registered again (every runtime and test set-up registers the engine and the game) replaces
    // the earlier registration, so a name is never listed twice.
    void AddField(ComponentField field);
    void AddOperation(const std::string& name, Operation operation) {
        operations_[name] = std::move(operation);
    }

    const ComponentField* FindField(const std::string& name) const;
    const Operation* FindOperation(const std::string& name) const;
    std::vector<std::string> FieldNames() const;
    void CopyFields(const Component& original, Component& copy, const CloneMap& map) const;

private:
    std::string name_;
    std::type_index id_;
    std::function<std::unique_ptr<Component>()> factory_;
    const ComponentType* base_ = nullptr;
    size_t index_;
    uint8_t stageCalls_ = AllStageCalls;
    std::vector<ComponentField> fields_;
    std::map<std::string, Operation> operations_;
};

// Whether the component is a T. For one kind of component the answer never changes, so it is worked out once
// per kind and kept: finding a component by kind then costs a few loads per component, not a dynamic_cast.
template <class T> bool IsKindOf(const Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<const T*>(&component) != nullptr;
    } else {
        enum Answer : int8_t { NotAsked, Is, IsNot };
        static std::vector<Answer> known;
        const size_t kind = component.Type().Index();
        if (kind >= known.size()) {
            known.resize(kind + 1, NotAsked);
        }
        if (known[kind] == NotAsked) {
            known[kind] = dynamic_cast<const T*>(&component) ? Is : IsNot;
        }
        return known[kind] == Is;
    }
}

// The component as the T that IsKindOf found it to be.
template <class T> T* AsKind(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

// Fluent registration of one class: Describe<StickMan>("StickMan").Field("maxHP", &StickMan::maxHP)...
template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class V> ComponentTypeBuilder& Field(const std::string& name, V T::*member) {
        return Field(name, member, FieldLimits<V>::Default());
    }
    // A number field (or a vector or list of numbers) with the range of values it accepts.
    template <class V> ComponentTypeBuilder& Field(const std::string& name, V T::*member, FieldRange range) {
        type_.AddField(
            {name,
             [member, range](Component& component, const nlohmann::json& value, FieldReader& reader) {
                 ReadField(static_cast<T&>(component).*member, value, reader, range);
             },
             [member](const Component& original, Component& copy, const CloneMap& map) {
                 static_cast<T&>(copy).*member =
                     FieldCodec<V>::Copy(static_cast<const T&>(original).*member, map);
             }});
        return *this;
    }

    ComponentTypeBuilder& Operation(const std::string& name, void (T::*operation)()) {
        type_.AddOperation(name,
                           [operation](Component& component) { (static_cast<T&>(component).*operation)(); });
        return *this;
    }

    ComponentType& Type() { return type_; }

private:
    ComponentType& type_;
};

} // namespace Engine
