#pragma once

#include <cstdint>

namespace Game {

// What a fight of this build is made of, as one number: the version of the code that runs a fight and
// every scene and template file the fights are built from. Two builds with the same fingerprint play a
// replay to the same end; a replay of another is refused.
namespace Fingerprint {

// Raised with every change of the code that changes how a fight goes (one that moves a pinned hash).
inline constexpr uint32_t FightCodeVersion = 1;

// Worked out on first use (it reads the scene and template files), then kept.
uint64_t Simulation();

} // namespace Fingerprint

} // namespace Game
