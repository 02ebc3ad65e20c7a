#pragma once

#include "engine/core/Color.h"

#include <string>

namespace Engine {
class Scene;
}

namespace Game {

// The look of a level's surroundings: a theme ("Mountains", "City", "Cave", "Factory") drawn in the visual
// style the scene starts with. The backdrops are generated vector art (tools/backdrops); the walls and
// floors, which levels place as plain boxes tagged "Wall", take the theme's colours here.
class ArenaTheme {
public:
    static constexpr const char* DefaultTheme = "Mountains";

    struct WallLook {
        Engine::Color face;
        // The strip along the top of a floor or ledge: the surface fighters stand on.
        Engine::Color rim;
    };

    static bool Known(const std::string& theme);
    // The theme itself when known, else the default theme.
    static std::string Resolve(const std::string& theme);
    // "Backdrop" + theme + "Dark", "White" or "Color"; a style out of range reads as the classic one.
    static std::string BackdropName(const std::string& theme, int backgroundStyle);
    static WallLook WallsOf(const std::string& theme, int backgroundStyle);
    // Colours every wall and floor of the scene and lays a rim along the top of each floor and ledge.
    static void PaintWalls(Engine::Scene& scene, const std::string& theme, int backgroundStyle);
};

} // namespace Game
