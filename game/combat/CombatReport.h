#pragma once

#include <string>

namespace Game {

// The fight's hits in the run report: `hits` (one entry per damaging hit, its game time to the millisecond),
// `blocked` (sparks made) and `slowMos` (slow motions started).
namespace CombatReport {

// One damaging hit: the dealer's type, the kind of part struck, the damage and the hit text; `by` names the
// striking fighter (or the hazard) and `weapon` says whether the blow came from a weapon in a hand.
// The dealer's and part's names are their types' own, which live as long as the program.
struct Hit {
    const char* dealer = "";
    const char* part = "";
    float damage = 0.0f;
    std::string text;
    std::string by;
    bool weapon = false;
};

// Puts the three sections in the report (an empty list and zero counts), so a run without hits says so.
void Open();
void RecordHit(const Hit& hit);
void CountBlocked();
void CountSlowMo();
// A touch between parts of two fighters of different sides, hit or not (`opponentTouches`).
void CountOpponentContact();
int OpponentContacts();

} // namespace CombatReport

} // namespace Game
