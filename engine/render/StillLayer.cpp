#include "engine/render/StillLayer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Room around the screen the picture holds, as a share of the screen on each side: the camera glides
// within it before the picture is drawn again.
constexpr float Margin = 0.15f;
// How far the camera may zoom from the picture's scale before it is drawn again; within it the picture is
// scaled, a change no player sees in soft backdrop shapes.
constexpr float ZoomSlack = 0.08f;
// Far above the float rounding of a part's corner in texels, far below what filtering would show.
constexpr float TexelNudge = 1.0f / 1024.0f;
// Sprites looked at, at most: a level's backdrop and walls are a handful.
constexpr size_t MaxLooks = 64;

// Even, so the picture's middle lands on a pixel corner like the screen's and an unmoved camera shows the
// picture pixel for pixel.
int EvenPixels(float value) {
    return 2 * static_cast<int>(std::ceil(value * 0.5f));
}

} // namespace

bool StillLayer::Look::operator==(const Look& other) const {
    return sprite == other.sprite && name == other.name && color == other.color && size.x == other.size.x &&
           size.y == other.size.y && scale.x == other.scale.x && scale.y == other.scale.y &&
           pose.position.x == other.pose.position.x && pose.position.y == other.pose.position.y &&
           pose.rotation == other.pose.rotation && flipX == other.flipX && sortingOrder == other.sortingOrder;
}

StillLayer::~StillLayer() {
    Release();
}

void StillLayer::Release() {
    if (picture_ != 0) {
        renderer_.DestroyTexture(picture_);
        picture_ = 0;
    }
    drawn_.clear();
}

void StillLayer::ReadLooks(const std::vector<const WorldDrawable*>& order) {
    std::swap(looks_, lastLooks_);
    looks_.clear();
    for (const WorldDrawable* drawable : order) {
        const auto* sprite = dynamic_cast<const SpriteRenderer*>(drawable);
        if (!sprite || looks_.size() >= MaxLooks) {
            break;
        }
        Look& look = looks_.emplace_back();
        look.sprite = sprite;
        look.name = sprite->sprite;
        look.color = sprite->color;
        look.size = sprite->size;
        look.scale = sprite->Object().LossyScale();
        look.pose = sprite->Object().WorldPose();
        look.flipX = sprite->flipX;
        look.sortingOrder = sprite->sortingOrder;
    }
}

bool StillLayer::Holds(const ScreenProjection& view, const Color& background) const {
    if (picture_ == 0 || !(background == background_) || view.outputSize.x != screenSize_.x ||
        view.outputSize.y != screenSize_.y || drawn_.size() > looks_.size() ||
        !std::equal(drawn_.begin(), drawn_.end(), looks_.begin())) {
        return false;
    }
    const float scale = view.PixelsPerUnit();
    const float pictureScale = pictureView_.PixelsPerUnit();
    if (!(scale > 0.0f) || std::abs(scale / pictureScale - 1.0f) > ZoomSlack) {
        return false;
    }
    // The screen's corners, in the picture's pixels, must lie inside it.
    const Vector2 low = pictureView_.WorldToScreen(view.ScreenToWorld({0.0f, view.outputSize.y}));
    const Vector2 high = pictureView_.WorldToScreen(view.ScreenToWorld({view.outputSize.x, 0.0f}));
    return low.x >= 0.0f && high.y >= 0.0f && high.x <= pictureSize_.x && low.y <= pictureSize_.y;
}

void StillLayer::Redraw(const ScreenProjection& view, const Color& background, SpriteLibrary& sprites) {
    // Only what looked the same last frame: a sprite that moves is drawn with the rest, over the picture.
    size_t still = 0;
    while (still < looks_.size() && still < lastLooks_.size() && looks_[still] == lastLooks_[still]) {
        ++still;
    }
    const int limit = renderer_.MaxTextureSide();
    const int width = std::min(EvenPixels(view.outputSize.x * (1.0f + 2.0f * Margin)), limit);
    const int height = std::min(EvenPixels(view.outputSize.y * (1.0f + 2.0f * Margin)), limit);
    if (still == 0 || limit <= 0 || width < view.outputSize.x || height < view.outputSize.y) {
        Release();
        return;
    }
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    if (picture_ == 0 || size.x != pictureSize_.x || size.y != pictureSize_.y) {
        Release();
        picture_ = renderer_.CreateTarget(width, height);
        if (picture_ == 0) {
            return;
        }
    }
    pictureSize_ = size;
    screenSize_ = view.outputSize;
    background_ = background;
    // The screen's scale, with the picture reaching past the screen's edges by the margin.
    pictureView_ = {view.center, view.halfHeight * size.y / view.outputSize.y, size};
    renderer_.SetTarget(picture_);
    renderer_.Clear(background);
    WorldDrawContext context{renderer_, sprites, pictureView_};
    for (size_t i = 0; i < still; ++i) {
        looks_[i].sprite->Draw(context);
    }
    renderer_.SetTarget(0);
    drawn_.assign(looks_.begin(), looks_.begin() + static_cast<std::ptrdiff_t>(still));
}

size_t StillLayer::Draw(const std::vector<const WorldDrawable*>& order, const ScreenProjection& view,
                        const Color& background, SpriteLibrary& sprites) {
    ReadLooks(order);
    if (!Holds(view, background)) {
        Redraw(view, background, sprites);
        if (!Holds(view, background)) {
            return 0;
        }
    }
    // Exactly the part of the picture the screen shows, on exactly the screen: one quad that needs no cut.
    const Vector2 low = pictureView_.WorldToScreen(view.ScreenToWorld({0.0f, 0.0f}));
    const Vector2 high = pictureView_.WorldToScreen(view.ScreenToWorld(view.outputSize));
    // A thousandth of a texel in: the software renderer truncates where a part starts to whole texels, and
    // the float rounding of an unmoved camera's 72 / 624 must not land it on the texel before.
    const Vector2 nudge{TexelNudge, TexelNudge};
    const Vector2 start = low + nudge;
    const Vector2 end = high + nudge;
    const PixelRect part{start.x / pictureSize_.x, start.y / pictureSize_.y,
                         (end.x - start.x) / pictureSize_.x, (end.y - start.y) / pictureSize_.y};
    renderer_.DrawQuad(picture_, {0.0f, 0.0f}, view.outputSize, {0.0f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                       part);
    return drawn_.size();
}

} // namespace Engine
