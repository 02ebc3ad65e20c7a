#pragma once

#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

#include <string>
#include <tuple>
#include <vector>

namespace Engine {

struct TextTexture;

// A text in UTF-8 drawn in the UI font inside its rectangle. The size is in UI units and is drawn
// at the screen's own pixel size, so letters stay sharp at any scale. Lines are laid out again only
// when the text, its size or the rectangle change; their textures come from the renderer's text cache.
class UIText : public UiGraphic {
public:
    std::string text;
    float fontSize = 32.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Breaks lines at the rectangle's width.
    bool wrap = true;
    // Shrinks the size, down to minFontSize, until the whole text fits the rectangle.
    bool bestFit = false;
    float minFontSize = 10.0f;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1.0f;
    // A rim drawn behind the letters, in UI units, so a text reads on any backdrop; 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    UIText() { raycastTarget = false; }

    void Draw(Renderer& renderer, const Canvas& canvas) override;

    // A text field shows where typing goes at the end of its text.
    void SetCaretVisible(bool visible) { caretVisible_ = visible; }
    // What the last draw laid out, in pixels.
    const std::vector<TextLine>& Lines() const { return lines_; }
    int PixelSize() const { return pixelSize_; }

private:
    struct LayoutKey {
        std::string text;
        int pixelSize = 0;
        int minPixelSize = 0;
        int style = 0;
        float width = 0.0f;
        float height = 0.0f;
        bool wrap = false;
        bool bestFit = false;
        float lineSpacing = 1.0f;
        bool SameBesidesText(const LayoutKey& other) const {
            return std::tie(pixelSize, minPixelSize, style, width, height, wrap, bestFit, lineSpacing) ==
                   std::tie(other.pixelSize, other.minPixelSize, other.style, other.width, other.height,
                            other.wrap, other.bestFit, other.lineSpacing);
        }
    };

    int Style() const;
    void LayOut(const LayoutKey& key);
    void DrawCaret(Renderer& renderer, const PixelRect& area, float top) const;
    void DrawOutline(Renderer& renderer, const TextTexture& line, Vector2 at, float pixels) const;

    LayoutKey key_;
    bool laidOut_ = false;
    std::vector<TextLine> lines_;
    int pixelSize_ = 0;
    float lineHeight_ = 0.0f;
    bool caretVisible_ = false;
};

} // namespace Engine
