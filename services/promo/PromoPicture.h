#pragma once

#include "engine/render/Image.h"
#include "engine/ui/UiGraphic.h"

namespace Services {

// A UI graphic showing a picture that came from outside at run time (not a sprite of the game),
// fitted inside its rectangle without stretching. Without a picture it draws nothing.
class PromoPicture : public Engine::UiGraphic {
public:
    void SetPicture(Engine::Image picture);
    void ClearPicture() { SetPicture({}); }
    bool HasPicture() const { return !picture_.Empty(); }
    const Engine::Image& Picture() const { return picture_; }

    void Draw(Engine::Renderer& renderer, const Engine::Canvas& canvas) override;

private:
    void UpdateTexture(Engine::Renderer& renderer);

    Engine::Image picture_;
    bool changed_ = false;
    // The texture belongs to the renderer that made it; a new renderer gets its own, and the old one
    // frees its textures when it goes.
    Engine::Renderer* renderer_ = nullptr;
    Engine::TextureId texture_ = 0;
};

} // namespace Services
