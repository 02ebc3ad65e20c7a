/*
 * Searches the current scene on every call and keeps no handle, giving null when no runtime is
 * current.
 */
#include "game/combat/HitFeedback.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"

namespace Game {

HitCamera* HitCamera::Find() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetScene().FindFirst<HitCamera>()
                                         : nullptr;
}

} // namespace Game
