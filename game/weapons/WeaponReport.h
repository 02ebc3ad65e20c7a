#pragma once

namespace Game {

// The weapon traffic of a fight in the run report: `weaponDrops` and `weaponGrabs` (counts).
namespace WeaponReport {

// Puts both counts in the report at zero unless they are there, so a run without drops says so.
void Open();
void CountDrop();
void CountGrab();

} // namespace WeaponReport

} // namespace Game
