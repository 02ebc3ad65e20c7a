#pragma once

#include <string>

namespace Game {

// The fight's hits in the run report: `hits` (one entry per damaging hit, its game time to the millisecond),
// `blocked` (sparks made) and `slowMos` (slow motions started).
namespace CombatReport {

// Puts the three sections in the report (an empty list and zero counts), so a run without hits says so.
void Open();
// The names are the dealers' and parts' own, which live as long as the program.
void RecordHit(const char* dealer, const char* part, float damage, const std::string& text);
void CountBlocked();
void CountSlowMo();
// A touch between parts of two fighters of different sides, hit or not (`opponentTouches`).
void CountOpponentContact();
int OpponentContacts();

} // namespace CombatReport

} // namespace Game
