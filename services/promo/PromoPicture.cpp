/*
 * Keeps a picture in main memory and turns it into a texture only when drawing, because that is
 * when a renderer is at hand. Setting a picture just raises a flag, and the next draw swaps the
 * texture.
 */
#include "services/promo/PromoPicture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Services {

void PromoPicture::SetPicture(Engine::Image picture) {
    picture_ = std::move(picture);
    changed_ = true;
}

void PromoPicture::UpdateTexture(Engine::Renderer& renderer) {
    // The old handle is dropped without DestroyTexture, since it means nothing to this renderer;
    // the flag forces a fresh upload.
    if (&renderer != renderer_) {
        renderer_ = &renderer;
        texture_ = 0;
        changed_ = true;
    }
    if (!changed_) {
        return;
    }
    if (texture_ != 0) {
        renderer.DestroyTexture(texture_);
        texture_ = 0;
    }
    if (!picture_.Empty()) {
        texture_ = renderer.CreateTexture(picture_);
    }
    changed_ = false;
}

void PromoPicture::Draw(Engine::Renderer& renderer, const Engine::Canvas& canvas) {
    UpdateTexture(renderer);
    const Engine::RectTransform* transform = Transform();
    if (!transform || texture_ == 0) {
        return;
    }
    const Engine::PixelRect area = canvas.ToPixels(transform->Rect());
    // The smaller ratio fits both sides: 200x100 in a 100x100 area gives 0.5, so 100x50, centred
    // 25 down.
    const float scale = std::min(area.width / static_cast<float>(picture_.width),
                                 area.height / static_cast<float>(picture_.height));
    const Engine::Vector2 size{picture_.width * scale, picture_.height * scale};
    renderer.DrawQuad(texture_,
                      {area.x + (area.width - size.x) * 0.5f, area.y + (area.height - size.y) * 0.5f}, size,
                      {0.0f, 0.0f}, 0.0f, DrawColor());
}

} // namespace Services
