#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Game {

class Combatant;

// What the fight did to each side, for the result screen: the health the enemies and the players lost, and
// the blow that ended the last fighter to fall. It lives on an object of the fight's scene, so every fight
// starts from nothing.
class FightTally : public Engine::Component {
public:
    // Health the enemy side lost, to any cause; health the human side lost.
    float dealt = 0.0f;
    float taken = 0.0f;
    // The last knock-out: its hit text (empty for a blast) and its damage.
    bool knockout = false;
    std::string decidingHit;
    float decidingDamage = 0.0f;

    // The scene's tally, made on first use.
    static FightTally* Instance();
    // Damage that reached a fighter; only the health it really lost counts.
    static void Take(const Combatant& victim, float healthBefore, float damage, const std::string& hitText);
};

} // namespace Game
