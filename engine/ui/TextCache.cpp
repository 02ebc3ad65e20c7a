/*
 * Keeps rendered text lines as textures, one cache per renderer, so a line asked for again costs a
 * lookup instead of a new rendering. Line searches index_; on a miss it renders, puts the entry at
 * the front of entries_ and trims from the back. The list is ordered by last use and the index
 * holds iterators into it, so both have to change together. NextFrame moves the counter by which
 * Trim knows the lines used in the current frame. Release has to run while the renderer still
 * exists, because the destructor destroys the textures through it.
 */
#include "engine/ui/TextCache.h"

#include "engine/platform/Log.h"
#include "engine/ui/FontFace.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace Engine {

namespace {

constexpr size_t BytesPerPixel = 4;
// Room for the lines of a small window's screen even before the renderer knows its size.
constexpr size_t MinimumByteBudget = size_t{640} * 360 * BytesPerPixel;

size_t TextureBytes(const TextTexture& texture) {
    return static_cast<size_t>(texture.size.x) * static_cast<size_t>(texture.size.y) * BytesPerPixel;
}

// The key is the renderer's address, so an entry has to be released before another renderer can
// come to live at the same address.
std::map<Renderer*, std::unique_ptr<TextCache>>& Caches() {
    static std::map<Renderer*, std::unique_ptr<TextCache>> caches;
    return caches;
}

// Returns an empty image when the conversion fails. The surface passed in stays the caller's to
// free; only the converted one is freed here.
Image ToImage(SDL_Surface* surface) {
    Image image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Rows are copied one by one because a surface may pad them: pitch can exceed width * 4, while
    // the image is packed tightly.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.pixels.data() + static_cast<size_t>(row) * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(row) * rgba->pitch,
                    rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

TextCache& TextCache::For(Renderer& renderer) {
    std::unique_ptr<TextCache>& cache = Caches()[&renderer];
    if (!cache) {
        cache = std::make_unique<TextCache>(renderer, DefaultCapacity);
    }
    return *cache;
}

void TextCache::Release(Renderer& renderer) {
    Caches().erase(&renderer);
}

// Uses find rather than For, so a renderer that has drawn no text does not get a cache here.
void TextCache::FrameDrawn(Renderer& renderer) {
    if (const auto found = Caches().find(&renderer); found != Caches().end()) {
        found->second->NextFrame();
    }
}

TextCache::TextCache(Renderer& renderer, size_t capacity) : renderer_(renderer), capacity_(capacity) {}

TextCache::~TextCache() {
    for (const Entry& entry : entries_) {
        renderer_.DestroyTexture(entry.texture.texture);
    }
}

TextTexture TextCache::Line(const std::string& text, int pixelSize, int style) {
    if (text.empty()) {
        return {};
    }
    // The text goes last, so colons inside it cannot make two keys collide: size 24, style 1 and
    // "a:b" give "24:1:a:b".
    std::string key = std::to_string(pixelSize) + ':' + std::to_string(style) + ':' + text;
    if (auto found = index_.find(key); found != index_.end()) {
        // splice relinks the node without moving the entry, so the iterator kept in index_ stays
        // valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->frame = frame_;
        return found->second->texture;
    }
    const TextTexture made = Render(text, pixelSize, style);
    // A failed rendering is not stored, so the next call for the same line tries again.
    if (made.texture == 0) {
        return {};
    }
    entries_.push_front({std::move(key), made, TextureBytes(made), frame_});
    index_[entries_.front().key] = entries_.begin();
    bytes_ += entries_.front().bytes;
    Trim();
    return made;
}

// An output of 1920 by 1080 gives 8294400 bytes. The minimum, 921600, also serves when the output
// has no size.
size_t TextCache::ByteBudget() const {
    const Vector2 screen = renderer_.OutputSize();
    const size_t screenBytes =
        screen.x > 0.0f && screen.y > 0.0f
            ? static_cast<size_t>(screen.x) * static_cast<size_t>(screen.y) * BytesPerPixel
            : 0;
    return std::max(screenBytes, MinimumByteBudget);
}

void TextCache::Trim() {
    const size_t budget = ByteBudget();
    // The count limit applies whatever the frame; the byte limit gives way to lines used in this
    // frame.
    const auto overFull = [&] {
        // The least recent line is from this frame only when every kept line is.
        return entries_.size() > capacity_ || (bytes_ > budget && entries_.back().frame != frame_);
    };
    while (!entries_.empty() && overFull()) {
        renderer_.DestroyTexture(entries_.back().texture.texture);
        bytes_ -= entries_.back().bytes;
        // Erased before pop_back, because the key is read from the node that is about to go.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

TextTexture TextCache::Render(const std::string& text, int pixelSize, int style) {
    TTF_Font* font = FontFace::Default().At(pixelSize, style);
    if (!font) {
        return {};
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning("Cannot draw the text \"" + text + "\": " + TTF_GetError());
        return {};
    }
    const Image image = ToImage(surface);
    SDL_FreeSurface(surface);
    if (image.Empty()) {
        return {};
    }
    return {renderer_.CreateTexture(image),
            {static_cast<float>(image.width), static_cast<float>(image.height)}};
}

} // namespace Engine
