#pragma once

// Private to the physics layer: public headers only forward-declare Box2D types, so the rest of
// the engine and the game build without Box2D's headers.
#include "engine/core/Math.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace Engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline Pose PoseOf(const b2Body& body) {
    return {FromB2(body.GetPosition()), body.GetAngle() * RadToDeg};
}

// Bodies, fixtures and joints carry a pointer back to the component that made them.
template <class T> uintptr_t UserPointer(T* owner) {
    return reinterpret_cast<uintptr_t>(owner);
}
template <class T, class UserData> T* OwnerOf(const UserData& data) {
    return reinterpret_cast<T*>(data.pointer);
}

} // namespace Engine
