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
// feathered triangles are placed at the drawn scale. Triangles are cut to the picture first, and draws in a
// row that sample the same texture go to SDL as one batch, in the order they were asked for.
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
    TextureId CreateTarget(int width, int height) override;
    void SetTarget(TextureId target) override;
    int MaxTextureSide() const override { return maxTextureSide_; }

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
    // A vector picture with its corners' colours made ready for SDL, untinted and for the last few tints.
    struct VectorEntry;
    // Buffers kept from draw to draw, so a steady frame allocates nothing.
    struct Geometry;

    SDL_Texture* Find(TextureId texture) const;
    // The size of what draws go into now: the screen's, or the target's.
    Vector2 DrawingSize() const;
    void DrawVector(VectorEntry& entry, Vector2 position, Vector2 size, Vector2 pivot, float degrees,
                    const Color& tint, const PixelRect& uv);
    // DrawLine once the line has been cut to the picture.
    void DrawShownLine(Vector2 from, Vector2 to, float fromWidth, float toWidth, const Color& fromColor,
                       const Color& toColor);
    // Adds the triangles staged in the geometry, cut to the picture, to the batch of their texture.
    void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                const std::vector<int>& indices);
    void Append(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    // The indices of triangles whose corners start at `base` in the batch.
    void AppendIndices(const std::vector<int>& indices, size_t base);
    // Hands the batch to SDL: before anything that must see it drawn, or a draw of another texture.
    void Flush() const;

    SDL_Renderer* renderer_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::unordered_map<TextureId, std::unique_ptr<VectorEntry>> vectors_;
    TextureId nextId_ = 1;
    TextureId lineTexture_ = 0;
    bool software_ = false;
    int maxTextureSide_ = 0;
    SDL_Texture* target_ = nullptr;
    Vector2 targetSize_;
    RenderStats presented_;
    std::unique_ptr<Geometry> geometry_;
};

} // namespace Engine
