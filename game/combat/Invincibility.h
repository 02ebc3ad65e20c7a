#pragma once

namespace Game {

class Combatant;

// A switch per human side (1 or 2) that lets that side take no damage, so a test run or a bot can play a
// long fight without dying. Off for both sides unless switched on.
class Invincibility {
public:
    Invincibility() = delete;

    static void Set(int side, bool on);
    static bool IsOn(int side);
    // The fighter is steered by a human side that is switched on.
    static bool Protects(const Combatant& fighter);
};

} // namespace Game
