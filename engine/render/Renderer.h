#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/VectorImage.h"

#include <cstdint>
#include <optional>

namespace Engine {

// A texture made by the renderer; 0 is no texture (draws a plain coloured quad).
using TextureId = uint32_t;

// A rectangle in pixels: x, y of the top-left corner, y growing downwards.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// What one frame's drawing asked of the backend: the batches of triangles it was handed, their triangles, and
// the pixels they cover (a pixel covered twice counts twice), after cutting to the picture.
struct RenderStats {
    int submissions = 0;
    int triangles = 0;
    double pixelsFilled = 0.0;
};

// Everything draws through this: world sprites, limb lines and particles after the camera has
// projected them, and the UI canvas. Coordinates are screen pixels, y down; any value is safe, huge or
// not a number: what lies off the picture is cut away before it reaches the backend. The SDL implementation
// lives in one file; tests may use a recording one.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual TextureId CreateTexture(const Image& image) = 0;
    // A picture of triangles that draws wherever a texture does (DrawQuad, its uv part included), sharp at
    // any size; DestroyTexture gives it back.
    virtual TextureId CreateVectorTexture(VectorImage image) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual Vector2 OutputSize() const = 0;

    // A picture of the given size to draw into (SetTarget) and then draw like any texture, without blending:
    // what is drawn into it is kept as one opaque layer. 0 where the backend cannot draw into textures.
    virtual TextureId CreateTarget(int /*width*/, int /*height*/) { return 0; }
    // Where draws go from now on: a target made by CreateTarget, or 0 for the screen. While a target is set,
    // coordinates are its pixels and draws are cut to it.
    virtual void SetTarget(TextureId /*target*/) {}
    // The longest side a texture may have; 0 when the backend sets no limit.
    virtual int MaxTextureSide() const { return 0; }

    virtual void Clear(const Color& color) = 0;
    // A textured quad of the given size whose pivot (0..1 from its top-left) sits at the position,
    // rotated clockwise on screen by degrees, tinted by the colour (clamped here), showing the part
    // uv of the texture (0..1).
    virtual void DrawQuad(TextureId texture, Vector2 position, Vector2 size, Vector2 pivot, float degrees,
                          const Color& tint, const PixelRect& uv = {0.0f, 0.0f, 1.0f, 1.0f}) = 0;
    // A line with a width and a colour at each end and round caps.
    virtual void DrawLine(Vector2 from, Vector2 to, float fromWidth, float toWidth, const Color& fromColor,
                          const Color& toColor) = 0;
    // Limits drawing to a rectangle (scroll views); nothing limits it after SetClip(std::nullopt).
    virtual void SetClip(const std::optional<PixelRect>& clip) = 0;
    virtual void Present() = 0;
    // The counts of the last frame presented.
    virtual RenderStats FrameStats() const { return {}; }
};

} // namespace Engine
