#pragma once

namespace Game {

// The pool's traffic in the run report: `poolSpawns` (every copy handed out) and `poolReuses` (those of them
// that were returned copies handed out again), both counts.
namespace PoolReport {

void CountSpawn(bool reused);

} // namespace PoolReport

} // namespace Game
