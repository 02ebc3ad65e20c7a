/*
 * Lays out a text and draws it line by line as textured quads, with an optional rim and caret.
 * Draw builds a LayoutKey from the fields and the canvas scale, calls LayOut only when it differs
 * from key_, then fetches each line's texture from the renderer's cache and places it. LayOut sets
 * key_, lines_, pixelSize_ and lineHeight_ together, and drawing relies on them matching. A new
 * field that affects line breaks or size has to join LayoutKey and SameBesidesText, or changing it
 * will not cause a new layout; alignment and colours are applied at each draw and need no place
 * there.
 */
#include "engine/ui/UIText.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::vector<TextLine> WrapAt(const std::string& text, int pixelSize, int style, float width) {
    FontFace& face = FontFace::Default();
    return TextLayout::Wrap(text, width, [&face, pixelSize, style](std::string_view part) {
        return face.Width(part, pixelSize, style);
    });
}

} // namespace

int UIText::Style() const {
    return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}

void UIText::LayOut(const LayoutKey& key) {
    key_ = key;
    laidOut_ = true;
    // Wrap takes 0 as no width limit, so only line feeds break the text then.
    const float width = key.wrap ? key.width : 0.0f;
    const auto lineHeight = [&key](int size) {
        return FontFace::Default().LineHeight(size, key.style) * key.lineSpacing;
    };
    // The width is checked even after wrapping, since a single character can be wider than the
    // rectangle; without wrapping, whole paragraphs can be.
    const auto fits = [&](int size) {
        const std::vector<TextLine> lines = WrapAt(key.text, size, key.style, width);
        const bool narrow = std::all_of(lines.begin(), lines.end(),
                                        [&key](const TextLine& l) { return l.width <= key.width; });
        return narrow && static_cast<float>(lines.size()) * lineHeight(size) <= key.height;
    };
    pixelSize_ = key.pixelSize;
    if (key.bestFit && !fits(pixelSize_)) {
        // The largest size that fits, found by halving; the smallest allowed when none does.
        int low = std::min(key.minPixelSize, key.pixelSize);
        // The full size has just failed, so the search starts one below it. If the minimum is not
        // smaller than the full size, the range is empty and the full size stays.
        int high = key.pixelSize - 1;
        pixelSize_ = low;
        // For sizes 10 to 39 where 25 is the largest that fits, the tries are 24, 32, 28, 26 and
        // 25. pixelSize_ changes only on a fit, so it ends at 25.
        while (low <= high) {
            const int middle = (low + high) / 2;
            if (fits(middle)) {
                pixelSize_ = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    lines_ = WrapAt(key.text, pixelSize_, key.style, width);
    lineHeight_ = lineHeight(pixelSize_);
}

void UIText::Draw(Renderer& renderer, const Canvas& canvas) {
    const RectTransform* transform = Transform();
    // An empty text with a caret goes on: its layout is one empty line, which gives the caret its
    // place and height.
    if (!transform || (text.empty() && !caretVisible_)) {
        return;
    }
    const PixelRect area = canvas.ToPixels(transform->Rect());
    const float pixelsPerUnit = canvas.ScaleFactor() * transform->Scale().y;
    // The text stays out of the key until it is laid out again: copied every frame, a long text would
    // allocate.
    LayoutKey key{{},
                  std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit))),
                  std::max(1, static_cast<int>(std::lround(minFontSize * pixelsPerUnit))),
                  Style(),
                  std::floor(area.width),
                  std::floor(area.height),
                  wrap,
                  bestFit,
                  lineSpacing};
    // laidOut_ forces the first layout even if the new key equals the default one. The key's sizes
    // are whole pixels, so a change too small to alter them keeps the layout.
    if (!laidOut_ || text != key_.text || !key.SameBesidesText(key_)) {
        key.text = text;
        LayOut(key);
    }
    TextCache& cache = TextCache::For(renderer);
    // Two lines of 20 in a height of 100 leave 60 free, so middle alignment starts 30 down. When
    // the lines are taller than the area the free space is negative, and middle alignment
    // overflows equally at both ends.
    const float top = area.y + (area.height - static_cast<float>(lines_.size()) * lineHeight_) *
                                   VerticalFraction(alignment);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TextTexture line = cache.Line(lines_[i].text, pixelSize_, key_.style);
        // An empty line has no texture but still counts in i, so the lines below it keep their
        // distance.
        if (line.texture == 0) {
            continue;
        }
        const float x = area.x + (area.width - line.size.x) * HorizontalFraction(alignment);
        const float y = top + static_cast<float>(i) * lineHeight_;
        // Whole pixels keep the glyphs from being filtered between texels.
        const Vector2 at{std::round(x), std::round(y)};
        // Drawn first so that the letters cover the middle of the rim.
        DrawOutline(renderer, line, at, outlineWidth * pixelsPerUnit);
        renderer.DrawQuad(line.texture, at, line.size, {0.0f, 0.0f}, 0.0f, DrawColor());
    }
    if (caretVisible_) {
        DrawCaret(renderer, area, top);
    }
}

// The letters drawn again in the rim's colour, shifted to the eight compass points, fade with the text.
void UIText::DrawOutline(Renderer& renderer, const TextTexture& line, Vector2 at, float pixels) const {
    // Whole pixels again: a rim that rounds to 0 is left out.
    const float width = std::round(pixels);
    if (width < 1.0f || outlineColor.a <= 0.0f) {
        return;
    }
    Color rim = outlineColor;
    rim.a *= DrawColor().a;
    constexpr int Directions = 8;
    constexpr float Diagonal = 0.7071f;
    const Vector2 offsets[Directions] = {{1, 0},
                                         {-1, 0},
                                         {0, 1},
                                         {0, -1},
                                         {Diagonal, Diagonal},
                                         {-Diagonal, Diagonal},
                                         {Diagonal, -Diagonal},
                                         {-Diagonal, -Diagonal}};
    for (const Vector2& offset : offsets) {
        // A width of 4 moves the diagonal copies by 2.83, rounded to 3 pixels each way, so the
        // corners reach about as far as the straight copies.
        const Vector2 shifted{std::round(at.x + offset.x * width), std::round(at.y + offset.y * width)};
        renderer.DrawQuad(line.texture, shifted, line.size, {0.0f, 0.0f}, 0.0f, rim);
    }
}

void UIText::DrawCaret(Renderer& renderer, const PixelRect& area, float top) const {
    const float lastWidth = lines_.empty() ? 0.0f : lines_.back().width;
    // Puts the caret at the end of the last line: an 80 wide line centred in 200 starts at 60, so
    // the caret stands at 140. An empty line puts it at the alignment point itself.
    const float x = area.x + (area.width - lastWidth) * HorizontalFraction(alignment) + lastWidth;
    // The maximum with 1 keeps the unsigned subtraction from wrapping when there are no lines.
    const float y = top + static_cast<float>(std::max<size_t>(lines_.size(), 1) - 1) * lineHeight_;
    // The caret thickens with the letters: 2 pixels at size 32, and at least 1 at small sizes.
    const float width = std::max(1.0f, std::round(static_cast<float>(pixelSize_) / 16.0f));
    renderer.DrawQuad(0, {std::round(x), std::round(y)}, {width, lineHeight_}, {0.0f, 0.0f}, 0.0f,
                      DrawColor());
}

} // namespace Engine
