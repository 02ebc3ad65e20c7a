/*
 * Chooses where a wave enemy appears on a grid of whole-unit spots. PickSpot draws at random first
 * and turns to the full scan of FarthestSpot only when no draw is clear; both measure a spot with
 * NearestDistance.
 */
#include "game/spawn/SpawnGrid.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <limits>

namespace Game::SpawnGrid {

float NearestDistance(Engine::Vector2 spot, const std::vector<Engine::Vector2>& controllers) {
    // Starting at infinity lets an empty list count as clear, so PickSpot then takes its first
    // draw.
    float nearest = std::numeric_limits<float>::infinity();
    for (const Engine::Vector2& controller : controllers) {
        nearest = std::min(nearest, (controller - spot).Length());
    }
    return nearest;
}

Engine::Vector2 PickSpot(const std::vector<Engine::Vector2>& controllers) {
    for (int tries = 0; tries < MaxTries; ++tries) {
        // The + 1 lets the draw reach MaxX and MaxY themselves, as the scan does.
        const float x = static_cast<float>(Engine::Random::Range(MinX, MaxX + 1));
        const float y = static_cast<float>(Engine::Random::Range(MinY, MaxY + 1));
        const Engine::Vector2 spot{x, y};
        if (NearestDistance(spot, controllers) >= ClearDistance) {
            return spot;
        }
    }
    return FarthestSpot(controllers);
}

Engine::Vector2 FarthestSpot(const std::vector<Engine::Vector2>& controllers) {
    Engine::Vector2 best{static_cast<float>(MinX), static_cast<float>(MinY)};
    // Below any real distance, so the first spot is taken even when a controller stands on it.
    float bestDistance = -1.0f;
    for (int y = MinY; y <= MaxY; ++y) {
        for (int x = MinX; x <= MaxX; ++x) {
            const Engine::Vector2 spot{static_cast<float>(x), static_cast<float>(y)};
            const float distance = NearestDistance(spot, controllers);
            // Strictly greater keeps the earliest spot on a tie. With one controller at (9, 7),
            // the first spot (-10, -1) is 19 and 8 units off, about 20.6, and no later spot beats
            // it.
            if (distance > bestDistance) {
                best = spot;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace Game::SpawnGrid
