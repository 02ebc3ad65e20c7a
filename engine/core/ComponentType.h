#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldReader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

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
    std::vector<ComponentField> fields_;
    std::map<std::string, Operation> operations_;
};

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
