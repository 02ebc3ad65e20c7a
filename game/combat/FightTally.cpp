/*
 * Adds the health each blow really took to one side's total and remembers the latest blow that
 * left its victim with none.
 */
#include "game/combat/FightTally.h"

#include "engine/core/Singleton.h"
#include "game/combat/Combatant.h"

#include <algorithm>

namespace Game {

namespace {

Engine::Handle<FightTally> instance;

} // namespace

FightTally* FightTally::Instance() {
    return Engine::Singleton::Locate(instance, "FightTally", Engine::Singleton::Made::Silently);
}

// Call this after the victim's health is lowered: healthBefore is the old value, while the
// knock-out test reads the new one.
void FightTally::Take(const Combatant& victim, float healthBefore, float damage, const std::string& hitText) {
    if (healthBefore <= 0.0f) {
        return;
    }
    FightTally& tally = *Instance();
    // With 10 health left, a blow of 25 adds 10 here, while decidingDamage keeps the full 25.
    const float lost = std::clamp(damage, 0.0f, healthBefore);
    (victim.enemy ? tally.dealt : tally.taken) += lost;
    if (victim.curhp() <= 0.0f) {
        tally.knockout = true;
        tally.decidingHit = hitText;
        tally.decidingDamage = damage;
    }
}

} // namespace Game
