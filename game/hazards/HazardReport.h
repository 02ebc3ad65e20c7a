#pragma once

namespace Game {

// The hazards' section of the run report: `explosions`, a count.
namespace HazardReport {

// Puts the count in the report at zero, so a level with explosives that never went off says so.
void Open();
void CountExplosion();

} // namespace HazardReport

} // namespace Game
