#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace Engine {

// A line of text drawn once in white at its screen size; the tint colours it.
struct TextTexture {
    TextureId texture = 0;
    Vector2 size;
};

// The textures of text lines that one renderer holds, made on first use and kept while used
// recently; the least recently used go once there are more than the capacity or their pixels fill more
// than a screen (a clock or a score makes a new line every second). A line drawn in the current frame is
// never dropped, so a frame full of text does not draw its lines anew every frame.
class TextCache {
public:
    static constexpr size_t DefaultCapacity = 256;

    // The cache of a renderer, made on first use.
    static TextCache& For(Renderer& renderer);
    // Destroys the renderer's text textures; the owner calls it before destroying the renderer.
    static void Release(Renderer& renderer);
    // The owner calls it after each frame is drawn.
    static void FrameDrawn(Renderer& renderer);

    TextCache(Renderer& renderer, size_t capacity);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // No texture for an empty line or when the font cannot be used.
    TextTexture Line(const std::string& text, int pixelSize, int style);
    size_t Count() const { return entries_.size(); }
    // Bytes of texture the kept lines hold.
    size_t Bytes() const { return bytes_; }
    void NextFrame() { ++frame_; }

private:
    struct Entry {
        std::string key;
        TextTexture texture;
        size_t bytes = 0;
        unsigned frame = 0;
    };

    TextTexture Render(const std::string& text, int pixelSize, int style);
    size_t ByteBudget() const;
    void Trim();

    Renderer& renderer_;
    size_t capacity_;
    size_t bytes_ = 0;
    unsigned frame_ = 0;
    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace Engine
