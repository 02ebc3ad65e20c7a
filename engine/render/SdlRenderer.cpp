#include "engine/render/SdlRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/GeometryClip.h"

#include <SDL.h>

#include <algorithm>
#include <array>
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

// lround for a channel already in 0..1, without the library call: the fraction of a float below 256 is
// exact, so this rounds halves up just as lround does.
Uint8 Channel(float value) {
    const float scaled = value * 255.0f;
    const int whole = static_cast<int>(scaled);
    return static_cast<Uint8>(scaled - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

SDL_Color ToSdl(const Color& color) {
    const Color clamped = color.Clamped();
    return {Channel(clamped.r), Channel(clamped.g), Channel(clamped.b), Channel(clamped.a)};
}

const Color White{1.0f, 1.0f, 1.0f, 1.0f};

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

struct SdlRenderer::VectorEntry {
    explicit VectorEntry(VectorImage from) : image(std::move(from)) {
        plain.reserve(image.vertices.size());
        for (const VectorVertex& vertex : image.vertices) {
            plain.push_back(ToSdl(vertex.color));
            feather = std::max({feather, std::abs(vertex.feather.x), std::abs(vertex.feather.y)});
        }
        for (size_t i = 0; i + 2 < image.indices.size(); i += 3) {
            const Vector2 a = image.vertices[static_cast<size_t>(image.indices[i])].uv;
            const Vector2 b = image.vertices[static_cast<size_t>(image.indices[i + 1])].uv;
            const Vector2 c = image.vertices[static_cast<size_t>(image.indices[i + 2])].uv;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
        }
    }

    // The corners' colours under a tint (already clamped): worked out once per tint, since a picture is
    // mostly drawn again and again under the same one (fighters of one colour, every particle of a frame).
    const std::vector<SDL_Color>& Colors(const Color& tint) {
        if (tint == White) {
            return plain;
        }
        for (const Tinted& each : tinted) {
            if (each.ready && each.tint == tint) {
                return each.colors;
            }
        }
        Tinted& slot = tinted[next];
        next = (next + 1) % tinted.size();
        slot.ready = true;
        slot.tint = tint;
        slot.colors.resize(image.vertices.size());
        for (size_t i = 0; i < image.vertices.size(); ++i) {
            const Color& c = image.vertices[i].color;
            slot.colors[i] = ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
        return slot.colors;
    }

    struct Tinted {
        bool ready = false;
        Color tint;
        std::vector<SDL_Color> colors;
    };

    VectorImage image;
    std::vector<SDL_Color> plain;
    // The farthest any corner's feather reaches, in pixels, and the triangles' area in the unit square before
    // their feather: a picture drawn whole covers this times its scale (its one-pixel soft rim aside).
    float feather = 0.0f;
    double area = 0.0;
    std::array<Tinted, 4> tinted;
    size_t next = 0;
};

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
    // What waits to go to SDL in one call, all of one texture.
    std::vector<SDL_Vertex> batch;
    std::vector<int> batchIndices;
    SDL_Texture* batchTexture = nullptr;
    RenderStats drawing;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), geometry_(std::make_unique<Geometry>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (known && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0) {
        maxTextureSide_ = std::min(info.max_texture_width > 0 ? info.max_texture_width : 1 << 14,
                                   info.max_texture_height > 0 ? info.max_texture_height : 1 << 14);
    } else {
        maxTextureSide_ = -1;
    }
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

TextureId SdlRenderer::CreateTarget(int width, int height) {
    if (maxTextureSide_ < 0 || width <= 0 || height <= 0 || width > maxTextureSide_ ||
        height > maxTextureSide_) {
        return 0;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::Warning(std::string("Cannot make a picture to draw into: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = texture;
    return id;
}

void SdlRenderer::SetTarget(TextureId target) {
    Flush();
    SDL_Texture* texture = target == 0 ? nullptr : Find(target);
    int width = 0;
    int height = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
        texture = nullptr;
    }
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        Log::Warning(std::string("Cannot draw into a picture: ") + SDL_GetError());
        SDL_SetRenderTarget(renderer_, nullptr);
        texture = nullptr;
    }
    target_ = texture;
    targetSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 SdlRenderer::DrawingSize() const {
    return target_ ? targetSize_ : OutputSize();
}

TextureId SdlRenderer::CreateVectorTexture(VectorImage image) {
    const TextureId id = nextId_++;
    vectors_.emplace(id, std::make_unique<VectorEntry>(std::move(image)));
    return id;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
    if (auto found = textures_.find(texture); found != textures_.end()) {
        if (found->second == geometry_->batchTexture) {
            Flush();
        }
        if (found->second == target_) {
            SetTarget(0);
        }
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
    Flush();
    const SDL_Color clear = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawQuad(TextureId texture, Vector2 position, Vector2 size, Vector2 pivot, float degrees,
                           const Color& tint, const PixelRect& uv) {
    // Nothing drawn at no opacity shows: a faded-out flash or panel costs no pixels.
    if (!(tint.Clamped().a > 0.0f)) {
        return;
    }
    if (const auto vector = vectors_.find(texture); vector != vectors_.end()) {
        DrawVector(*vector->second, position, size, pivot, degrees, tint, uv);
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

void SdlRenderer::DrawVector(VectorEntry& entry, Vector2 position, Vector2 size, Vector2 pivot, float degrees,
                             const Color& tint, const PixelRect& uv) {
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
    const VectorImage& image = entry.image;
    const std::vector<SDL_Color>& colors = entry.Colors(tint.Clamped());
    // One affine map per draw from the picture's square to the screen; a corner's feather is in screen
    // pixels along the picture's axes, so it turns with the picture and flips with a mirrored one.
    const float scaleU = size.x / uv.width;
    const float scaleV = size.y / uv.height;
    const float cosine = std::cos(degrees * DegToRad);
    const float sine = std::sin(degrees * DegToRad);
    const float offsetX = -uv.x * scaleU - pivot.x * size.x;
    const float offsetY = -uv.y * scaleV - pivot.y * size.y;
    const float xu = cosine * scaleU;
    const float xv = -sine * scaleV;
    const float yu = sine * scaleU;
    const float yv = cosine * scaleV;
    const float tx = position.x + offsetX * cosine - offsetY * sine;
    const float ty = position.y + offsetX * sine + offsetY * cosine;
    const auto place = [&](SDL_FPoint& at) {
        const float u = at.x;
        const float v = at.y;
        at = {xu * u + xv * v + tx, yu * u + yv * v + ty};
    };
    const float featherU = 1.0f / pixelsPerU;
    const float featherV = 1.0f / pixelsPerV;
    // Cut only where the picture reaches past the part shown; the half-pixel feather of an edge that lies on
    // the border may spill, as an edge's ramp does anywhere. Most pictures are shown whole and fill their
    // square to its border: cutting those for nothing cost more than drawing them.
    const Vector2 pad{0.5f * featherU, 0.5f * featherV};
    Geometry& geometry = *geometry_;
    // The picture's vertices in its own square, feathered and coloured, for the ways that cannot write
    // straight into the batch.
    const auto stage = [&]() -> std::vector<SDL_Vertex>& {
        std::vector<SDL_Vertex>& staged = geometry.vertices;
        staged.resize(image.vertices.size());
        for (size_t i = 0; i < image.vertices.size(); ++i) {
            const VectorVertex& vertex = image.vertices[i];
            staged[i] = {
                {vertex.uv.x + vertex.feather.x * featherU, vertex.uv.y + vertex.feather.y * featherV},
                colors[i],
                {0.0f, 0.0f}};
        }
        return staged;
    };
    if (image.low.x + pad.x < u0 || image.high.x - pad.x > u1 || image.low.y + pad.y < v0 ||
        image.high.y - pad.y > v1) {
        const std::vector<SDL_Vertex>& staged = stage();
        geometry.shown.clear();
        geometry.shownIndices.clear();
        geometry.clip.Clip(staged, image.indices, {u0, v0, u1 - u0, v1 - v0}, geometry.shown,
                           geometry.shownIndices);
        for (SDL_Vertex& vertex : geometry.shown) {
            place(vertex.position);
        }
        Submit(nullptr, geometry.shown, geometry.shownIndices);
        return;
    }
    // A picture shown whole whose box lies on the screen goes straight into the batch, placed as it is
    // copied; the rest take the general way and are cut.
    const Vector2 drawing = DrawingSize();
    const float reach = entry.feather * 1.5f + 1.0f;
    bool inside = true;
    for (const Vector2 corner :
         {image.low, image.high, Vector2{image.low.x, image.high.y}, Vector2{image.high.x, image.low.y}}) {
        SDL_FPoint at{corner.x, corner.y};
        place(at);
        inside = inside && at.x >= reach - GuardPixels && at.y >= reach - GuardPixels &&
                 at.x <= drawing.x + GuardPixels - reach && at.y <= drawing.y + GuardPixels - reach;
    }
    if (!inside) {
        std::vector<SDL_Vertex>& staged = stage();
        for (SDL_Vertex& vertex : staged) {
            place(vertex.position);
        }
        Submit(nullptr, staged, image.indices);
        return;
    }
    if (geometry.batchTexture != nullptr) {
        Flush();
        geometry.batchTexture = nullptr;
    }
    const size_t base = geometry.batch.size();
    geometry.batch.resize(base + image.vertices.size());
    SDL_Vertex* out = geometry.batch.data() + base;
    // The software renderer's half pixel (see Append), folded into the map.
    const float shift = software_ ? 0.5f : 0.0f;
    const float sx = tx + shift;
    const float sy = ty + shift;
    for (size_t i = 0; i < image.vertices.size(); ++i) {
        const VectorVertex& vertex = image.vertices[i];
        const float u = vertex.uv.x + vertex.feather.x * featherU;
        const float v = vertex.uv.y + vertex.feather.y * featherV;
        out[i] = {{xu * u + xv * v + sx, yu * u + yv * v + sy}, colors[i], {0.0f, 0.0f}};
    }
    AppendIndices(image.indices, base);
    geometry.drawing.pixelsFilled += entry.area * std::abs(static_cast<double>(scaleU) * scaleV);
}

void SdlRenderer::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                         const std::vector<int>& indices) {
    if (indices.empty()) {
        return;
    }
    Geometry& geometry = *geometry_;
    if (texture != geometry.batchTexture) {
        Flush();
        geometry.batchTexture = texture;
    }
    const Vector2 size = DrawingSize();
    const SDL_FRect bounds{-GuardPixels, -GuardPixels, size.x + 2.0f * GuardPixels,
                           size.y + 2.0f * GuardPixels};
    // Most draws lie wholly on the picture: they need no cut, only the check.
    if (Inside(vertices, bounds)) {
        Append(vertices, indices);
        return;
    }
    geometry.out.clear();
    geometry.outIndices.clear();
    geometry.clip.Clip(vertices, indices, bounds, geometry.out, geometry.outIndices);
    Append(geometry.out, geometry.outIndices);
}

void SdlRenderer::Append(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    Geometry& geometry = *geometry_;
    const int base = static_cast<int>(geometry.batch.size());
    geometry.batch.insert(geometry.batch.end(), vertices.begin(), vertices.end());
    if (software_) {
        // The software renderer truncates corners to whole pixels; half a pixel more makes that rounding,
        // so its pictures are not pulled up and to the left.
        for (auto vertex = geometry.batch.begin() + base; vertex != geometry.batch.end(); ++vertex) {
            vertex->position.x += 0.5f;
            vertex->position.y += 0.5f;
        }
    }
    AppendIndices(indices, static_cast<size_t>(base));
    geometry.drawing.pixelsFilled += CoveredPixels(vertices, indices);
}

void SdlRenderer::AppendIndices(const std::vector<int>& indices, size_t base) {
    std::vector<int>& batch = geometry_->batchIndices;
    const size_t start = batch.size();
    batch.resize(start + indices.size());
    const int offset = static_cast<int>(base);
    for (size_t i = 0; i < indices.size(); ++i) {
        batch[start + i] = indices[i] + offset;
    }
}

void SdlRenderer::Flush() const {
    Geometry& geometry = *geometry_;
    if (geometry.batchIndices.empty()) {
        return;
    }
    ++geometry.drawing.submissions;
    geometry.drawing.triangles += static_cast<int>(geometry.batchIndices.size() / 3);
    SDL_RenderGeometry(renderer_, geometry.batchTexture, geometry.batch.data(),
                       static_cast<int>(geometry.batch.size()), geometry.batchIndices.data(),
                       static_cast<int>(geometry.batchIndices.size()));
    geometry.batch.clear();
    geometry.batchIndices.clear();
}

void SdlRenderer::DrawLine(Vector2 from, Vector2 to, float fromWidth, float toWidth, const Color& fromColor,
                           const Color& toColor) {
    if ((fromWidth <= 0.0f && toWidth <= 0.0f) ||
        !(fromColor.Clamped().a > 0.0f || toColor.Clamped().a > 0.0f)) {
        return;
    }
    // A line from far off the picture is cut to it first: a few pixels of width would vanish in the float
    // rounding of corners a billion pixels away.
    const float reach = std::max(fromWidth, toWidth) * DiscScale + GuardPixels;
    const std::optional<std::pair<float, float>> shown = ShownPart(from, to, DrawingSize(), reach);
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
    Flush();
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
    Flush();
    SDL_RenderPresent(renderer_);
    presented_ = geometry_->drawing;
    geometry_->drawing = {};
}

Image SdlRenderer::ReadPixels() const {
    Flush();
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
