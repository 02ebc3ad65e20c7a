/*
 * Keeps the two switches outside any scene, so loading another scene leaves them as they were set.
 */
#include "game/combat/Invincibility.h"

#include "game/combat/Combatant.h"

#include <array>

namespace Game {

namespace {

std::array<bool, 2> sides{false, false};

// Guards the array index: side 2 uses slot 1, and other numbers are ignored by Set and read as
// off.
bool ValidSide(int side) {
    return side == 1 || side == 2;
}

} // namespace

void Invincibility::Set(int side, bool on) {
    if (ValidSide(side)) {
        sides[static_cast<size_t>(side - 1)] = on;
    }
}

bool Invincibility::IsOn(int side) {
    return ValidSide(side) && sides[static_cast<size_t>(side - 1)];
}

bool Invincibility::Protects(const Combatant& fighter) {
    return IsOn(fighter.PlayerNumber());
}

} // namespace Game
