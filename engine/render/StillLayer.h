#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/WorldDrawable.h"

#include <string>
#include <vector>

namespace Engine {

class SpriteLibrary;
class SpriteRenderer;

// The world's still back part (the backdrop, walls, ledges: the sprites at the start of the draw order that
// have not changed since the last frame) drawn once into a picture a little larger than the screen and then
// shown as one opaque quad, instead of its many blended layers every frame. The picture is drawn again when
// one of those sprites changes (a style change swaps the backdrop), the screen changes size, or the camera
// has moved or zoomed past what the picture holds.
class StillLayer {
public:
    explicit StillLayer(Renderer& renderer) : renderer_(renderer) {}
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;
    ~StillLayer();

    // Draws the still part of `order` under `view` (the whole screen, on a clear of `background`) and
    // returns how many drawables at the start of the order it stands for; 0 when it drew nothing and the
    // caller clears and draws them all itself.
    size_t Draw(const std::vector<const WorldDrawable*>& order, const ScreenProjection& view,
                const Color& background, SpriteLibrary& sprites);

private:
    // Everything about one sprite that shows in the picture.
    struct Look {
        const SpriteRenderer* sprite = nullptr;
        std::string name;
        Color color;
        Vector2 size;
        Vector2 scale;
        Pose pose;
        bool flipX = false;
        int sortingOrder = 0;

        bool operator==(const Look& other) const;
    };

    void ReadLooks(const std::vector<const WorldDrawable*>& order);
    bool Holds(const ScreenProjection& view, const Color& background) const;
    void Redraw(const ScreenProjection& view, const Color& background, SpriteLibrary& sprites);
    void Release();

    Renderer& renderer_;
    // This frame's and last frame's leading sprites; only those alike in both are kept in the picture.
    std::vector<Look> looks_;
    std::vector<Look> lastLooks_;
    // What the picture holds: the looks drawn into it, where it lies, and for what screen.
    std::vector<Look> drawn_;
    TextureId picture_ = 0;
    Vector2 pictureSize_;
    ScreenProjection pictureView_;
    Vector2 screenSize_;
    Color background_;
};

} // namespace Engine
