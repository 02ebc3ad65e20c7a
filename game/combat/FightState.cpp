/*
 * Finds the running scene's fight and keeps a handle to it, searching the scene again only once
 * that handle comes up empty.
 */
#include "game/combat/FightState.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"

namespace Game {

Engine::Handle<FightState> FightState::current_;

FightState* FightState::Current() {
    if (FightState* kept = current_.Get()) {
        return kept;
    }
    if (Engine::Runtime::HasCurrent()) {
        current_ = Engine::Runtime::Current().GetScene().FindFirst<FightState>();
    }
    return current_.Get();
}

} // namespace Game
