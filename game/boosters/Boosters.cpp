/*
 * Applies the boosters in one fixed order: check the stock and the fighter, change the fighter,
 * then let Spend take one and save. A refused use returns before the record changes. Stock hands
 * out a reference, so the checks and the decrement share one mapping from kind to counter. Weapons
 * come from SimplePool, while a raised power is timed by a component on the fighter.
 */
#include "game/boosters/Boosters.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "game/boosters/PowerUp.h"
#include "game/fighter/StickMan.h"
#include "game/pool/SimplePool.h"
#include "game/progress/GameData.h"
#include "game/weapons/Weapon.h"

namespace Game::Boosters {

namespace {

bool Living(const StickMan* fighter) {
    return fighter && !fighter->Dead;
}

// One taken from the stock and saved at once, so a level lost or left keeps it used.
void Spend(GameData& record, Kind kind) {
    --Stock(record, kind);
    record.SaveGame();
}

} // namespace

int& Stock(GameData& record, Kind kind) {
    switch (kind) {
    case Kind::Heal:
        return record.healBoosters;
    case Kind::Weapon:
        return record.weaponBoosters;
    case Kind::Power:
        break;
    }
    return record.powerBoosters;
}

bool Heal(GameData& record, StickMan* fighter) {
    if (Stock(record, Kind::Heal) < 1 || !Living(fighter) || fighter->curhp() >= fighter->maxHP) {
        return false;
    }
    fighter->SetCurhp(fighter->maxHP);
    Spend(record, Kind::Heal);
    return true;
}

Engine::SceneObject* PutWeaponInHand(StickMan& fighter, const Engine::SceneObject& weaponTemplate,
                                     bool leftHand) {
    const char* armName = leftHand ? StickMan::LeftArmName : StickMan::RightArmName;
    Engine::SceneObject* arm = nullptr;
    // The search includes inactive children and goes by object name, taking the first match.
    for (Engine::Component* part : fighter.Object().GetComponentsInChildren<Engine::Component>(true)) {
        if (part->Object().Name() == armName) {
            arm = &part->Object();
            break;
        }
    }
    if (!arm) {
        return nullptr;
    }
    Engine::SceneObject* made = SimplePool::Spawn(&weaponTemplate, arm->Position(), 0.0f);
    if (auto* weapon = made ? made->GetComponent<Weapon>() : nullptr) {
        weapon->TakeHold(*arm);
    }
    return made;
}

WeaponUse GiveWeapon(GameData& record, StickMan* fighter,
                     const std::vector<const Engine::SceneObject*>& templates) {
    if (Stock(record, Kind::Weapon) < 1 || templates.empty()) {
        return {};
    }
    // The draw comes before the fighter is checked, so a use refused below still advances the
    // random sequence. The upper bound is exclusive: three templates give 0, 1 or 2.
    const int drawn = Engine::Random::Range(0, static_cast<int>(templates.size()));
    if (!Living(fighter) || (fighter->R_Weapon && fighter->L_Weapon)) {
        return {};
    }
    // A full right hand sends the weapon to the left; the check above has ruled out both being
    // full.
    const bool leftHand = static_cast<bool>(fighter->R_Weapon);
    const Engine::SceneObject* weaponTemplate = templates[static_cast<size_t>(drawn)];
    WeaponUse use{true, weaponTemplate ? PutWeaponInHand(*fighter, *weaponTemplate, leftHand) : nullptr};
    Spend(record, Kind::Weapon);
    return use;
}

PowerUse PowerUp(GameData& record, StickMan* fighter) {
    if (Stock(record, Kind::Power) < 1 || !Living(fighter)) {
        return {};
    }
    // An existing component is reused because it holds the powers from before the first booster; a
    // second component would record the raised ones as the fighter's own.
    Game::PowerUp* power = fighter->Object().GetComponent<Game::PowerUp>();
    if (!power) {
        power = fighter->Object().AddComponent<Game::PowerUp>();
    }
    PowerUse use{true, power->Begin(PowerHitPower, PowerSeconds)};
    Spend(record, Kind::Power);
    return use;
}

} // namespace Game::Boosters
