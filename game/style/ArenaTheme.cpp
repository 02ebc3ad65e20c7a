#include "game/style/ArenaTheme.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Tags.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace Game {

namespace {

constexpr std::array<const char*, 4> Themes = {"Mountains", "City", "Cave", "Factory"};
constexpr std::array<const char*, 3> StyleNames = {"Dark", "White", "Color"};
// Thickness of the rim along a floor's top, in world units.
constexpr float RimThickness = 0.22f;
constexpr const char* RimName = "Rim";
constexpr const char* RimSprite = "Square";

constexpr Engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

// By theme, then by style (classic, white, colour). The classic faces stay dark under light fighters, the
// white ones pale under dark fighters; the rims set the standing surface off from the face.
constexpr std::array<std::array<ArenaTheme::WallLook, 3>, 4> Looks = {{
    {{{Rgb(44, 50, 64), Rgb(86, 96, 118)},
      {Rgb(200, 204, 211), Rgb(120, 126, 136)},
      {Rgb(122, 86, 54), Rgb(92, 168, 64)}}},
    {{{Rgb(40, 43, 52), Rgb(96, 100, 112)},
      {Rgb(204, 205, 208), Rgb(116, 118, 124)},
      {Rgb(78, 82, 94), Rgb(226, 186, 70)}}},
    {{{Rgb(46, 40, 38), Rgb(88, 78, 70)},
      {Rgb(208, 201, 194), Rgb(132, 122, 112)},
      {Rgb(96, 78, 70), Rgb(150, 128, 108)}}},
    {{{Rgb(42, 47, 54), Rgb(104, 94, 52)},
      {Rgb(198, 202, 207), Rgb(150, 136, 82)},
      {Rgb(88, 98, 110), Rgb(240, 190, 40)}}},
}};

size_t ThemeIndex(const std::string& theme) {
    for (size_t i = 0; i < Themes.size(); ++i) {
        if (theme == Themes[i]) {
            return i;
        }
    }
    return 0;
}

size_t StyleIndex(int backgroundStyle) {
    return backgroundStyle >= 0 && backgroundStyle < static_cast<int>(StyleNames.size())
               ? static_cast<size_t>(backgroundStyle)
               : 0;
}

float TopOf(const Engine::SceneObject& wall, const Engine::SpriteRenderer& face) {
    return wall.Position().y + face.size.y * wall.LossyScale().y * 0.5f;
}

// A floor or ledge, wider than tall, gets a child strip along its top edge, drawn over the face. The
// ceiling's top faces away from the fight and stays bare.
void AddRim(Engine::Scene& scene, Engine::SceneObject& wall, const Engine::SpriteRenderer& face,
            Engine::Color colour, float arenaTop) {
    if (face.size.x < face.size.y || wall.FindChild(RimName) || TopOf(wall, face) >= arenaTop) {
        return;
    }
    Engine::SceneObject* rim = scene.CreateObject(RimName, &wall);
    rim->SetLocalPosition({0.0f, (face.size.y - RimThickness) * 0.5f});
    auto* strip = rim->AddComponent<Engine::SpriteRenderer>();
    strip->sprite = RimSprite;
    strip->size = {face.size.x, RimThickness};
    strip->color = colour;
    strip->sortingOrder = face.sortingOrder + 1;
}

} // namespace

bool ArenaTheme::Known(const std::string& theme) {
    for (const char* each : Themes) {
        if (theme == each) {
            return true;
        }
    }
    return false;
}

std::string ArenaTheme::Resolve(const std::string& theme) {
    return Known(theme) ? theme : DefaultTheme;
}

std::string ArenaTheme::BackdropName(const std::string& theme, int backgroundStyle) {
    return std::string("Backdrop") + Resolve(theme) + StyleNames[StyleIndex(backgroundStyle)];
}

ArenaTheme::WallLook ArenaTheme::WallsOf(const std::string& theme, int backgroundStyle) {
    return Looks[ThemeIndex(theme)][StyleIndex(backgroundStyle)];
}

void ArenaTheme::PaintWalls(Engine::Scene& scene, const std::string& theme, int backgroundStyle) {
    const WallLook look = WallsOf(theme, backgroundStyle);
    std::vector<std::pair<Engine::SceneObject*, Engine::SpriteRenderer*>> walls;
    float arenaTop = -std::numeric_limits<float>::infinity();
    for (Engine::SceneObject* wall : scene.FindObjectsWithTag(Tags::Wall)) {
        if (auto* face = wall->GetComponent<Engine::SpriteRenderer>()) {
            walls.emplace_back(wall, face);
            arenaTop = std::max(arenaTop, TopOf(*wall, *face));
        }
    }
    for (const auto& [wall, face] : walls) {
        face->color = look.face;
        AddRim(scene, *wall, *face, look.rim, arenaTop);
    }
}

} // namespace Game
