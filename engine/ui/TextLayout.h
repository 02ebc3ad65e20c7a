#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextLine {
    std::string text;
    float width = 0.0f;
};

// Breaking a text into lines. Line feeds always break; with a width, lines also break at spaces,
// and inside a word that is wider than a whole line.
class TextLayout {
public:
    using Measure = std::function<float(std::string_view)>;

    // No width limit when maxWidth is zero or less.
    static std::vector<TextLine> Wrap(std::string_view text, float maxWidth, const Measure& measure);

private:
    static void WrapParagraph(std::string_view paragraph, float maxWidth, const Measure& measure,
                              std::vector<TextLine>& lines);
    // Puts the leading pieces of a long word on lines of their own and returns the rest.
    static std::string BreakWord(std::string_view word, float maxWidth, const Measure& measure,
                                 std::vector<TextLine>& lines);
};

} // namespace Engine
