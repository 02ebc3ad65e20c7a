/*
 * Applies a level's positive overrides once, at creation, searching down from the root so that
 * dealers and steerings throughout the fighter are reached.
 */
#include "game/fighter/FighterTuning.h"

#include "engine/core/SceneObject.h"
#include "game/combat/DamageDealer.h"
#include "game/fighter/Steering.h"
#include "game/weapons/Weapon.h"

namespace Game {

namespace {

void Tune(Engine::SceneObject& root, float liftForce, float moveForce) {
    for (Steering* steering : root.GetComponentsInChildren<Steering>(true)) {
        // Each force is tested separately: liftForce 40 with moveForce 0 sets the lift and leaves
        // a moveForce of 15 as it was. Negative values are ignored like 0.
        if (liftForce > 0.0f) {
            steering->liftForce = liftForce;
        }
        if (moveForce > 0.0f) {
            steering->moveForce = moveForce;
        }
    }
}

} // namespace

void FighterTuning::OnCreate() {
    Engine::SceneObject& root = *Object().Root();
    if (hitPower > 0.0f) {
        // A held weapon strikes with its own power.
        for (DamageDealer* dealer : root.GetComponentsInChildren<DamageDealer>(true)) {
            if (!dealer->Object().GetComponentInParent<Weapon>()) {
                dealer->hitPower = hitPower;
            }
        }
    }
    Tune(root, liftForce, moveForce);
}

} // namespace Game
