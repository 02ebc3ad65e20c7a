#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Game {

// The whole-unit spots of the field where wave enemies appear, and the choice of one that keeps clear of
// every fighter controller.
namespace SpawnGrid {

constexpr int MinX = -10;
constexpr int MaxX = 9;
constexpr int MinY = -1;
constexpr int MaxY = 7;
// No enemy appears nearer than this to a controller.
constexpr float ClearDistance = 4.5f;
// Random spots drawn before the search gives up on chance. Beyond it the grid is scanned for the spot that
// lies farthest from its nearest controller: a free one whenever one exists, and otherwise the least crowded,
// so a field crowded by controllers still gets its wave.
constexpr int MaxTries = 64;

// Distance from the spot to the nearest of the positions; infinite when there are none.
float NearestDistance(Engine::Vector2 spot, const std::vector<Engine::Vector2>& controllers);
// A random spot at least ClearDistance from every controller, or after MaxTries the farthest spot.
Engine::Vector2 PickSpot(const std::vector<Engine::Vector2>& controllers);
// The spot whose nearest controller is farthest; the first such spot in row order on a tie.
Engine::Vector2 FarthestSpot(const std::vector<Engine::Vector2>& controllers);

} // namespace SpawnGrid

} // namespace Game
