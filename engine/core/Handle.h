#pragma once

#include "engine/core/Assert.h"

#include <memory>

namespace Engine {

// Shared by an object or component and every handle to it; the owner resets it when it is removed.
using LifeToken = std::shared_ptr<const bool>;

inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

// A reference to a scene object or component that reads empty once its target has been removed,
// so a list of fighters never holds a dangling pointer.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), life_(target ? target->GetLifeToken() : nullptr) {}
    template <class U> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const {
        RB_ASSERT(Get() != nullptr, "an empty handle was followed; test it first");
        return Get();
    }
    T& operator*() const {
        RB_ASSERT(Get() != nullptr, "an empty handle was followed; test it first");
        return *Get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

} // namespace Engine
