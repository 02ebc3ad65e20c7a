#include "engine/render/SdlRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/GeometryClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Engine {

namespace {

// The line texture: a disc with a soft rim, a few pixels clear of the border so linear filtering never
// reaches a hard texture edge. Geometry is widened by DiscScale so the rim lands on the asked width.
constexpr int LineTextureSide = 64;
constexpr float DiscRadius = 0.5f - 2.0f / LineTextureSide;
constexpr float DiscScale = 0.5f / DiscRadius;
constexpr float DiscFeather = 3.0f / LineTextureSide;
// How far past the picture's edges triangles reach before they are cut; a little slack keeps cuts clear
// of the pixels on the edge.
constexpr float GuardPixels = 2.0f;

// White everywhere (so filtering brings in no dark fringe), with a smooth fade over the rim.
Image LineDisc() {
    Image image{LineTextureSide, LineTextureSide,
                std::vector<uint8_t>(static_cast<size_t>(LineTextureSide) * LineTextureSide * 4, 255)};
    const float middle = LineTextureSide * 0.5f;
    for (int y = 0; y < LineTextureSide; ++y) {
        for (int x = 0; x < LineTextureSide; ++x) {
            const float distance =
                Vector2{x + 0.5f - middle, y + 0.5f - middle}.Length() - DiscRadius * LineTextureSide;
            const float t = std::clamp((0.5f - distance) / (DiscFeather * LineTextureSide), 0.0f, 1.0f);
            image.pixels[(static_cast<size_t>(y) * LineTextureSide + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(t * t * (3.0f - 2.0f * t) * 255.0f));
        }
    }
    return image;
}

// The part of the segment from `from` to `to` within `reach` of a picture of `size`, as fractions along it
// (Liang-Barsky, in doubles); nothing when it misses or is not finite.
std::optional<std::pair<float, float>> ShownPart(Vector2 from, Vector2 to, Vector2 size, float reach) {
    double first = 0.0;
    double last = 1.0;
    const double start[2] = {from.x, from.y};
    const double delta[2] = {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y};
    const double high[2] = {size.x, size.y};
    for (int axis = 0; axis < 2; ++axis) {
        for (const auto& [limit, sign] :
             {std::pair{-static_cast<double>(reach), -1.0}, std::pair{high[axis] + reach, 1.0}}) {
            // Inside where sign * (start + t * delta - limit) <= 0.
            const double along = sign * delta[axis];
            const double offset = sign * (start[axis] - limit);
            if (!std::isfinite(along) || !std::isfinite(offset)) {
                return std::nullopt;
            }
            if (along == 0.0) {
                if (offset > 0.0) {
                    return std::nullopt;
                }
                continue;
            }
            const double t = -offset / along;
            if (along > 0.0) {
                last = std::min(last, t);
            } else {
                first = std::max(first, t);
            }
        }
    }
    if (first > last) {
        return std::nullopt;
    }
    return std::pair{static_cast<float>(first), static_cast<float>(last)};
}

// A clip rectangle's edge as an int; NaN and values far off any picture must not be undefined casts.
int ToPixelEdge(float value) {
    constexpr float Limit = 1 << 24;
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -Limit, Limit)) : 0;
}

SDL_Color ToSdl(const Color& color) {
    const Color clamped = color.Clamped();
    const auto channel = [](float value) { return static_cast<Uint8>(std::lround(value * 255.0f)); };
    return {channel(clamped.r), channel(clamped.g), channel(clamped.b), channel(clamped.a)};
}

// True when every corner is finite and within the bounds (NaN fails every comparison).
bool Inside(const std::vector<SDL_Vertex>& vertices, const SDL_FRect& bounds) {
    const float right = bounds.x + bounds.w;
    const float bottom = bounds.y + bounds.h;
    return std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& vertex) {
        return vertex.position.x >= bounds.x && vertex.position.x <= right && vertex.position.y >= bounds.y &&
               vertex.position.y <= bottom;
    });
}

// Twice the area of each triangle, summed: what the backend fills, however it is batched.
double CoveredPixels(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    double twice = 0.0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_FPoint& a = vertices[static_cast<size_t>(indices[i])].position;
        const SDL_FPoint& b = vertices[static_cast<size_t>(indices[i + 1])].position;
        const SDL_FPoint& c = vertices[static_cast<size_t>(indices[i + 2])].position;
        twice += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return twice * 0.5;
}

SDL_Vertex Vertex(Vector2 position, SDL_Color color, float u, float v) {
    return {{position.x, position.y}, color, {u, v}};
}

} // namespace

struct SdlRenderer::Geometry {
    // What a draw stages before it is cut.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // A vector picture cut to the part of it a quad shows.
    std::vector<SDL_Vertex> shown;
    std::vector<int> shownIndices;
    // What reaches SDL.
    std::vector<SDL_Vertex> out;
    std::vector<int> outIndices;
    GeometryClip clip;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), geometry_(std::make_unique<Geometry>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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

TextureId SdlRenderer::CreateVectorTexture(VectorImage image) {
    const TextureId id = nextId_++;
    vectors_.emplace(id, std::move(image));
    return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
    if (auto found = textures_.find(texture); found != textures_.end()) {
        SDL_DestroyTexture(found->second);
        textures_.erase(found);
    }
    vectors_.erase(texture);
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
    if (const auto vector = vectors_.find(texture); vector != vectors_.end()) {
        DrawVector(vector->second, position, size, pivot, degrees, tint, uv);
        return;
    }
    const SDL_Color color = ToSdl(tint);
    Geometry& geometry = *geometry_;
    geometry.vertices.clear();
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& corner : corners) {
        const Vector2 offset{(corner[0] - pivot.x) * size.x, (corner[1] - pivot.y) * size.y};
        // With y pointing down, the usual rotation turns clockwise on screen.
        geometry.vertices.push_back(Vertex(position + Vector2::Rotate(offset, degrees), color,
                                           uv.x + corner[0] * uv.width, uv.y + corner[1] * uv.height));
    }
    geometry.indices.assign({0, 1, 2, 0, 2, 3});
    Submit(Find(texture), geometry.vertices, geometry.indices);
}

void SdlRenderer::DrawVector(const VectorImage& image, Vector2 position, Vector2 size, Vector2 pivot,
                             float degrees, const Color& tint, const PixelRect& uv) {
    const float pixelsPerU = std::abs(size.x / uv.width);
    const float pixelsPerV = std::abs(size.y / uv.height);
    if (!(pixelsPerU > 0.0f && pixelsPerV > 0.0f && std::isfinite(pixelsPerU) && std::isfinite(pixelsPerV))) {
        return;
    }
    // The part of the picture the quad shows; uv runs backwards to mirror.
    const float u0 = std::max(std::min(uv.x, uv.x + uv.width), 0.0f);
    const float u1 = std::min(std::max(uv.x, uv.x + uv.width), 1.0f);
    const float v0 = std::max(std::min(uv.y, uv.y + uv.height), 0.0f);
    const float v1 = std::min(std::max(uv.y, uv.y + uv.height), 1.0f);
    if (!(u1 > u0 && v1 > v0)) {
        return;
    }
    Geometry& geometry = *geometry_;
    geometry.vertices.clear();
    const Color clamped = tint.Clamped();
    for (const VectorVertex& vertex : image.vertices) {
        const Vector2 at = vertex.uv + Vector2{vertex.feather.x / pixelsPerU, vertex.feather.y / pixelsPerV};
        const Color& c = vertex.color;
        geometry.vertices.push_back(Vertex(
            at, ToSdl({c.r * clamped.r, c.g * clamped.g, c.b * clamped.b, c.a * clamped.a}), 0.0f, 0.0f));
    }
    std::vector<SDL_Vertex>* corners = &geometry.vertices;
    const std::vector<int>* triangles = &image.indices;
    // Cut only where the picture reaches past the part shown; the half-pixel feather of an edge that lies on
    // the border may spill, as an edge's ramp does anywhere. Most pictures are shown whole and fill their
    // square to its border: cutting those for nothing cost more than drawing them.
    const Vector2 pad{0.5f / pixelsPerU, 0.5f / pixelsPerV};
    if (image.low.x + pad.x < u0 || image.high.x - pad.x > u1 || image.low.y + pad.y < v0 ||
        image.high.y - pad.y > v1) {
        geometry.shown.clear();
        geometry.shownIndices.clear();
        geometry.clip.Clip(geometry.vertices, image.indices, {u0, v0, u1 - u0, v1 - v0}, geometry.shown,
                           geometry.shownIndices);
        corners = &geometry.shown;
        triangles = &geometry.shownIndices;
    }
    const float cosine = std::cos(degrees * DegToRad);
    const float sine = std::sin(degrees * DegToRad);
    for (SDL_Vertex& vertex : *corners) {
        const float x = ((vertex.position.x - uv.x) / uv.width - pivot.x) * size.x;
        const float y = ((vertex.position.y - uv.y) / uv.height - pivot.y) * size.y;
        vertex.position = {position.x + x * cosine - y * sine, position.y + x * sine + y * cosine};
    }
    Submit(nullptr, *corners, *triangles);
}

void SdlRenderer::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                         const std::vector<int>& indices) {
    Geometry& geometry = *geometry_;
    const Vector2 size = OutputSize();
    const SDL_FRect bounds{-GuardPixels, -GuardPixels, size.x + 2.0f * GuardPixels,
                           size.y + 2.0f * GuardPixels};
    // Most draws lie wholly on the picture: they need no cut, only the check.
    const bool inside = Inside(vertices, bounds);
    if (inside && !software_) {
        SendToSdl(texture, vertices, indices);
        return;
    }
    geometry.out.clear();
    geometry.outIndices.clear();
    if (inside) {
        geometry.out = vertices;
        geometry.outIndices = indices;
    } else {
        geometry.clip.Clip(vertices, indices, bounds, geometry.out, geometry.outIndices);
    }
    if (software_) {
        // The software renderer truncates corners to whole pixels; half a pixel more makes that rounding,
        // so its pictures are not pulled up and to the left.
        for (SDL_Vertex& vertex : geometry.out) {
            vertex.position.x += 0.5f;
            vertex.position.y += 0.5f;
        }
    }
    SendToSdl(texture, geometry.out, geometry.outIndices);
}

void SdlRenderer::SendToSdl(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                            const std::vector<int>& indices) {
    if (!indices.empty()) {
        ++drawing_.submissions;
        drawing_.triangles += static_cast<int>(indices.size() / 3);
        drawing_.pixelsFilled += CoveredPixels(vertices, indices);
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
}

void SdlRenderer::DrawLine(Vector2 from, Vector2 to, float fromWidth, float toWidth, const Color& fromColor,
                           const Color& toColor) {
    if (fromWidth <= 0.0f && toWidth <= 0.0f) {
        return;
    }
    // A line from far off the picture is cut to it first: a few pixels of width would vanish in the float
    // rounding of corners a billion pixels away.
    const float reach = std::max(fromWidth, toWidth) * DiscScale + GuardPixels;
    const std::optional<std::pair<float, float>> shown = ShownPart(from, to, OutputSize(), reach);
    if (!shown) {
        return;
    }
    if (shown->first > 0.0f || shown->second < 1.0f) {
        const auto [first, last] = *shown;
        DrawShownLine(Vector2::Lerp(from, to, first), Vector2::Lerp(from, to, last),
                      fromWidth + (toWidth - fromWidth) * first, fromWidth + (toWidth - fromWidth) * last,
                      Color::Lerp(fromColor, toColor, first), Color::Lerp(fromColor, toColor, last));
    } else {
        DrawShownLine(from, to, fromWidth, toWidth, fromColor, toColor);
    }
}

void SdlRenderer::DrawShownLine(Vector2 from, Vector2 to, float fromWidth, float toWidth,
                                const Color& fromColor, const Color& toColor) {
    const Vector2 delta = to - from;
    const Vector2 along = delta.SquaredLength() > 1e-8f ? delta.Normalized() : Vector2{1.0f, 0.0f};
    const Vector2 across{-along.y, along.x};
    const float fromHalf = std::max(fromWidth, 0.0f) * 0.5f * DiscScale;
    const float toHalf = std::max(toWidth, 0.0f) * 0.5f * DiscScale;
    const SDL_Color start = ToSdl(fromColor);
    const SDL_Color end = ToSdl(toColor);
    // The body samples the disc's middle column; each cap is half the disc beyond its end point.
    Geometry& geometry = *geometry_;
    geometry.vertices.assign({
        Vertex(from + across * fromHalf, start, 0.5f, 0.0f),
        Vertex(from - across * fromHalf, start, 0.5f, 1.0f),
        Vertex(to + across * toHalf, end, 0.5f, 0.0f),
        Vertex(to - across * toHalf, end, 0.5f, 1.0f),
        Vertex(from + (across - along) * fromHalf, start, 0.0f, 0.0f),
        Vertex(from - (across + along) * fromHalf, start, 0.0f, 1.0f),
        Vertex(to + (across + along) * toHalf, end, 1.0f, 0.0f),
        Vertex(to - (across - along) * toHalf, end, 1.0f, 1.0f),
    });
    geometry.indices.assign({0, 1, 3, 0, 3, 2, 4, 5, 1, 4, 1, 0, 2, 3, 7, 2, 7, 6});
    Submit(Find(lineTexture_), geometry.vertices, geometry.indices);
}

void SdlRenderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int left = ToPixelEdge(std::floor(clip->x));
    const int top = ToPixelEdge(std::floor(clip->y));
    const int right = std::max(ToPixelEdge(std::ceil(clip->x + std::max(clip->width, 0.0f))), left);
    const int bottom = std::max(ToPixelEdge(std::ceil(clip->y + std::max(clip->height, 0.0f))), top);
    const SDL_Rect rect{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    presented_ = drawing_;
    drawing_ = {};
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
