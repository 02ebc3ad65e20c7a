#include "engine/render/SdlRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/ShapeRasterizer.h"

#include <SDL.h>

#include <cmath>

namespace Engine {

namespace {

// The line texture: a disc with a soft rim, a few pixels clear of the border so linear filtering never
// reaches a hard texture edge. Geometry is widened by DiscScale so the rim lands on the asked width.
constexpr float LineTextureSide = 64.0f;
constexpr float DiscRadius = 0.5f - 2.0f / LineTextureSide;
constexpr float DiscScale = 0.5f / DiscRadius;
constexpr float DiscFeather = 3.0f / LineTextureSide;

Image LineDisc() {
    ShapeDefinition disc;
    disc.name = "LineDisc";
    disc.size = {1.0f, 1.0f};
    Shape shape;
    shape.geometry = ShapeEllipse{{0.0f, 0.0f}, {DiscRadius, DiscRadius}, 0.0f};
    shape.fill = Color{};
    shape.feather = DiscFeather;
    disc.shapes.push_back(shape);
    ShapeRasterizer rasterizer;
    return rasterizer.Render(disc, LineTextureSide);
}

SDL_Color ToSdl(const Color& color) {
    const Color clamped = color.Clamped();
    const auto channel = [](float value) { return static_cast<Uint8>(std::lround(value * 255.0f)); };
    return {channel(clamped.r), channel(clamped.g), channel(clamped.b), channel(clamped.a)};
}

SDL_Vertex Vertex(Vector2 position, SDL_Color color, float u, float v) {
    return {{position.x, position.y}, color, {u, v}};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    lineTexture_ = CreateTexture(LineDisc());
}

SdlRenderer::~SdlRenderer() {
    for (const auto& [id, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
}

TextureId SdlRenderer::CreateTexture(const Image& image) {
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Cannot make a texture of an empty or inconsistent picture");
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4) != 0) {
        Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = texture;
    return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
    if (auto found = textures_.find(texture); found != textures_.end()) {
        SDL_DestroyTexture(found->second);
        textures_.erase(found);
    }
}

SDL_Texture* SdlRenderer::Find(TextureId texture) const {
    const auto found = textures_.find(texture);
    return found == textures_.end() ? nullptr : found->second;
}

Vector2 SdlRenderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::Clear(const Color& color) {
    const SDL_Color clear = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawQuad(TextureId texture, Vector2 position, Vector2 size, Vector2 pivot, float degrees,
                           const Color& tint, const PixelRect& uv) {
    const SDL_Color color = ToSdl(tint);
    SDL_Vertex vertices[4];
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 offset{(corners[i][0] - pivot.x) * size.x, (corners[i][1] - pivot.y) * size.y};
        // With y pointing down, the usual rotation turns clockwise on screen.
        vertices[i] = Vertex(position + Vector2::Rotate(offset, degrees), color,
                             uv.x + corners[i][0] * uv.width, uv.y + corners[i][1] * uv.height);
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, Find(texture), vertices, 4, indices, 6);
}

void SdlRenderer::DrawLine(Vector2 from, Vector2 to, float fromWidth, float toWidth, const Color& fromColor,
                           const Color& toColor) {
    if (fromWidth <= 0.0f && toWidth <= 0.0f) {
        return;
    }
    const Vector2 delta = to - from;
    const Vector2 along = delta.SquaredLength() > 1e-8f ? delta.Normalized() : Vector2{1.0f, 0.0f};
    const Vector2 across{-along.y, along.x};
    const float fromHalf = std::max(fromWidth, 0.0f) * 0.5f * DiscScale;
    const float toHalf = std::max(toWidth, 0.0f) * 0.5f * DiscScale;
    const SDL_Color start = ToSdl(fromColor);
    const SDL_Color end = ToSdl(toColor);
    // The body samples the disc's middle column; each cap is half the disc beyond its end point.
    const SDL_Vertex vertices[8] = {
        Vertex(from + across * fromHalf, start, 0.5f, 0.0f),
        Vertex(from - across * fromHalf, start, 0.5f, 1.0f),
        Vertex(to + across * toHalf, end, 0.5f, 0.0f),
        Vertex(to - across * toHalf, end, 0.5f, 1.0f),
        Vertex(from + (across - along) * fromHalf, start, 0.0f, 0.0f),
        Vertex(from - (across + along) * fromHalf, start, 0.0f, 1.0f),
        Vertex(to + (across + along) * toHalf, end, 1.0f, 0.0f),
        Vertex(to - (across - along) * toHalf, end, 1.0f, 1.0f),
    };
    const int indices[18] = {0, 1, 3, 0, 3, 2, 4, 5, 1, 4, 1, 0, 2, 3, 7, 2, 7, 6};
    SDL_RenderGeometry(renderer_, Find(lineTexture_), vertices, 8, indices, 18);
}

void SdlRenderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->x + std::max(clip->width, 0.0f)));
    const int bottom = static_cast<int>(std::ceil(clip->y + std::max(clip->height, 0.0f)));
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
}

Image SdlRenderer::ReadPixels() const {
    const Vector2 size = OutputSize();
    Image image;
    image.width = static_cast<int>(size.x);
    image.height = static_cast<int>(size.y);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (image.Empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                              image.width * 4) != 0) {
        Log::Error(std::string("Cannot read the drawn picture: ") + SDL_GetError());
        return {};
    }
    return image;
}

} // namespace Engine
