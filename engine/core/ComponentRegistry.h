#pragma once

#include "engine/core/ComponentType.h"

#include <cxxabi.h>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Engine {

// Which of the per-frame calls T has its own code for: a hook still named as Component's is the empty one.
// When that cannot be told (an overload, a hook that is not public), T is called in every stage.
template <class T> constexpr uint8_t StageCallsOf() {
    uint8_t calls = 0;
    if constexpr (!requires { &T::OnPhysicsStep; }) {
        calls |= PhysicsStepCall;
    } else if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)(float)>) {
        calls |= PhysicsStepCall;
    }
    if constexpr (!requires { &T::OnFrame; }) {
        calls |= FrameCall;
    } else if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)(float)>) {
        calls |= FrameCall;
    }
    if constexpr (!requires { &T::OnLateFrame; }) {
        calls |= LateFrameCall;
    } else if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)(float)>) {
        calls |= LateFrameCall;
    }
    return calls;
}

// Every component class the data files may name, with its fields and operations.
class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    // Registers T under its data name (or returns the registration made earlier, whose fields a second
    // description replaces by name).
    template <class T> ComponentTypeBuilder<T> Describe(const std::string& name);
    // Registers T and makes the fields and operations of its registered base class its own.
    template <class T, class Base> ComponentTypeBuilder<T> Describe(const std::string& name);
    // The registration of T; a class never described gets one under its C++ name with no fields.
    template <class T> const ComponentType& TypeOf();
    const ComponentType* Find(const std::string& name) const;

private:
    template <class T> ComponentType& Add(const std::string& name);

    std::map<std::type_index, std::unique_ptr<ComponentType>> byId_;
    std::map<std::string, ComponentType*> byName_;
};

template <class T> ComponentType& ComponentRegistry::Add(const std::string& name) {
    auto found = byId_.find(typeid(T));
    if (found != byId_.end()) {
        return *found->second;
    }
    std::function<std::unique_ptr<Component>()> factory;
    if constexpr (!std::is_abstract_v<T>) {
        factory = [] { return std::make_unique<T>(); };
    }
    auto type = std::make_unique<ComponentType>(name, typeid(T), std::move(factory));
    type->SetStageCalls(StageCallsOf<T>());
    ComponentType& added = *type;
    byName_[name] = &added;
    byId_.emplace(typeid(T), std::move(type));
    return added;
}

template <class T> ComponentTypeBuilder<T> ComponentRegistry::Describe(const std::string& name) {
    return ComponentTypeBuilder<T>(Add<T>(name));
}

template <class T, class Base> ComponentTypeBuilder<T> ComponentRegistry::Describe(const std::string& name) {
    static_assert(std::is_base_of_v<Base, T>);
    ComponentType& type = Add<T>(name);
    type.SetBase(&TypeOf<Base>());
    return ComponentTypeBuilder<T>(type);
}

template <class T> const ComponentType& ComponentRegistry::TypeOf() {
    auto found = byId_.find(typeid(T));
    if (found != byId_.end()) {
        return *found->second;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    return Add<T>(name);
}

} // namespace Engine
