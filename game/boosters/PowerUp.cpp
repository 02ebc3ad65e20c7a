/*
 * Raises the hit power of a fighter's body strikers and remembers the old values in kept_, which
 * also serves as the running flag, until a timed sequence calls End.
 */
#include "game/boosters/PowerUp.h"

#include "engine/core/SceneObject.h"
#include "game/combat/DamageDealer.h"
#include "game/weapons/Weapon.h"

namespace Game {

bool PowerUp::IsBodyStriker(const DamageDealer& dealer) {
    return dealer.Object().GetComponent<Weapon>() == nullptr;
}

std::vector<DamageDealer*> PowerUp::Begin(float hitPower, float seconds) {
    std::vector<DamageDealer*> raised;
    const bool running = Running();
    for (DamageDealer* dealer : Object().GetComponentsInChildren<DamageDealer>(true)) {
        if (!IsBodyStriker(*dealer)) {
            continue;
        }
        // Recording again during a run would store the raised value, say 50 over an original 12,
        // and End would then restore 50.
        if (!running) {
            kept_.emplace_back(dealer, dealer->hitPower);
        }
        dealer->hitPower = hitPower;
        raised.push_back(dealer);
    }
    // Without this the earlier timer would cut the new one short.
    StopSequence("EndPowerUp");
    StartSequence(EndAfter(seconds), "EndPowerUp");
    return raised;
}

Engine::Sequence PowerUp::EndAfter(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    End();
}

void PowerUp::End() {
    for (auto& [dealer, power] : kept_) {
        // A striker destroyed meanwhile is skipped.
        if (DamageDealer* striker = dealer.Get()) {
            striker->hitPower = power;
        }
    }
    kept_.clear();
}

} // namespace Game
