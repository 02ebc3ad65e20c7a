#pragma once

#include "engine/render/Renderer.h"

#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

// The renderer over an SDL_Renderer (a window's, or the software one of an offscreen picture). Everything is
// SDL_RenderGeometry triangles, so rotation and per-corner colours cost no extra passes: quads, lines (whose
// edges and caps sample one soft disc texture, anti-aliased on every backend) and vector pictures, whose
// feathered triangles are placed at the drawn scale. Triangles are cut to the picture first.
class SdlRenderer : public Renderer {
public:
    // The SDL renderer stays owned by the caller and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    TextureId CreateTexture(const Image& image) override;
    TextureId CreateVectorTexture(VectorImage image) override;
    void DestroyTexture(TextureId texture) override;
    Vector2 OutputSize() const override;

    void Clear(const Color& color) override;
    void DrawQuad(TextureId texture, Vector2 position, Vector2 size, Vector2 pivot, float degrees,
                  const Color& tint, const PixelRect& uv = {0.0f, 0.0f, 1.0f, 1.0f}) override;
    void DrawLine(Vector2 from, Vector2 to, float fromWidth, float toWidth, const Color& fromColor,
                  const Color& toColor) override;
    void SetClip(const std::optional<PixelRect>& clip) override;
    void Present() override;
    RenderStats FrameStats() const override { return presented_; }

    // The picture drawn so far this frame (read it before Present, which may discard it).
    Image ReadPixels() const;

private:
    SDL_Texture* Find(TextureId texture) const;
    void DrawVector(const VectorImage& image, Vector2 position, Vector2 size, Vector2 pivot, float degrees,
                    const Color& tint, const PixelRect& uv);
    // DrawLine once the line has been cut to the picture.
    void DrawShownLine(Vector2 from, Vector2 to, float fromWidth, float toWidth, const Color& fromColor,
                       const Color& toColor);
    // Draws the triangles staged in the geometry, cut to the picture.
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);
    void SendToSdl(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices);

    SDL_Renderer* renderer_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::unordered_map<TextureId, VectorImage> vectors_;
    TextureId nextId_ = 1;
    TextureId lineTexture_ = 0;
    bool software_ = false;
    RenderStats drawing_;
    RenderStats presented_;
    // Buffers kept from draw to draw, so a steady frame allocates nothing.
    struct Geometry;
    std::unique_ptr<Geometry> geometry_;
};

} // namespace Engine
