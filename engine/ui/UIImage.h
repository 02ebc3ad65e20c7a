#pragma once

#include "engine/ui/UiGraphic.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// A picture for the UI: its texture and its size in pixels, which preserveAspect keeps the shape of.
struct UiSprite {
    TextureId texture = 0;
    Vector2 size;
};

// Finds a named sprite as a texture for a renderer, drawn at about the given size in pixels so
// vector sprites can be rasterised sharp; nothing when the name is unknown.
using SpriteSource =
    std::function<std::optional<UiSprite>(const std::string& name, Vector2 pixelSize, Renderer& renderer)>;

// An image filling its rectangle: a sprite tinted by the colour, or a plain coloured quad without one.
// A fill amount below 1 draws only the left part, as health bars do.
class UIImage : public UiGraphic {
public:
    std::string sprite;
    float fillAmount = 1.0f;
    // Fits the sprite inside the rectangle without stretching it, centred.
    bool preserveAspect = false;

    void Draw(Renderer& renderer, const Canvas& canvas) override;

    // Where every image finds its sprites; the sprite library sets it once.
    static void SetSpriteSource(SpriteSource source);

private:
    std::optional<UiSprite> FindSprite(Vector2 pixelSize, Renderer& renderer);

    bool warned_ = false;
};

} // namespace Engine
