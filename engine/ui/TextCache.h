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
// recently; the least recently used go once there are more than the capacity.
class TextCache {
public:
    static constexpr size_t DefaultCapacity = 256;

    // The cache of a renderer, made on first use.
    static TextCache& For(Renderer& renderer);
    // Destroys the renderer's text textures; the owner calls it before destroying the renderer.
    static void Release(Renderer& renderer);

    TextCache(Renderer& renderer, size_t capacity);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // No texture for an empty line or when the font cannot be used.
    TextTexture Line(const std::string& text, int pixelSize, int style);
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        TextTexture texture;
    };

    TextTexture Render(const std::string& text, int pixelSize, int style);

    Renderer& renderer_;
    size_t capacity_;
    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace Engine
