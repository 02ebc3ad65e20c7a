/*
 * Breaks text greedily into lines, taking every width from the caller's measure function, so
 * nothing here depends on a font. Wrap splits at line feeds, WrapParagraph fills lines word by
 * word and BreakWord cuts a word too wide for one line. They append to the same vector, so the
 * lines come out in reading order.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>

namespace Engine {

std::vector<TextLine> TextLayout::Wrap(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        // Empty paragraphs still give a line: "a\n\nb" gives three lines and an empty text gives
        // one.
        const size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (maxWidth > 0.0f) {
            WrapParagraph(paragraph, maxWidth, measure, lines);
        } else {
            lines.push_back({std::string(paragraph), measure(paragraph)});
        }
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

void TextLayout::WrapParagraph(std::string_view paragraph, float maxWidth, const Measure& measure,
                               std::vector<TextLine>& lines) {
    std::string current;
    size_t start = 0;
    while (start <= paragraph.size()) {
        const size_t end = std::min(paragraph.find(' ', start), paragraph.size());
        const std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        // Runs of spaces shrink to one, and spaces at either end vanish. Without a width limit the
        // paragraph keeps them.
        if (word.empty()) {
            continue;
        }
        const std::string candidate = current.empty() ? std::string(word) : current + ' ' + std::string(word);
        if (measure(candidate) <= maxWidth) {
            current = candidate;
            continue;
        }
        if (!current.empty()) {
            lines.push_back({current, measure(current)});
        }
        // The rest of a broken word becomes the current line, so following words can still join
        // it.
        current = measure(word) <= maxWidth ? std::string(word) : BreakWord(word, maxWidth, measure, lines);
    }
    lines.push_back({current, measure(current)});
}

std::string TextLayout::BreakWord(std::string_view word, float maxWidth, const Measure& measure,
                                  std::vector<TextLine>& lines) {
    size_t pieceStart = 0;
    size_t pieceEnd = 0;
    while (pieceEnd < word.size()) {
        // With room for three equally wide characters, "abcdefgh" puts "abc" and "def" on lines
        // and returns "gh". Cuts fall between code points, so a UTF-8 sequence stays whole.
        const size_t next = Utf8::NextCodePoint(word, pieceEnd);
        // A line holds at least one character, however narrow the rectangle.
        if (pieceEnd > pieceStart && measure(word.substr(pieceStart, next - pieceStart)) > maxWidth) {
            const std::string piece(word.substr(pieceStart, pieceEnd - pieceStart));
            lines.push_back({piece, measure(piece)});
            pieceStart = pieceEnd;
        }
        pieceEnd = next;
    }
    return std::string(word.substr(pieceStart));
}

} // namespace Engine
