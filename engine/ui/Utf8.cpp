/*
 * Finds character boundaries in UTF-8 by telling continuation bytes from the bytes that begin a
 * character. The text is not validated.
 */
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace Engine::Utf8 {

namespace {

bool IsContinuation(char byte) {
    // Continuation bytes have the top bits 10. In C3 A9, one character, A9 masks to 80 and C3 to
    // C0, so only C3 is counted.
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

} // namespace

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (char byte : text) {
        count += IsContinuation(byte) ? 0 : 1;
    }
    return count;
}

size_t NextCodePoint(std::string_view text, size_t offset) {
    size_t next = offset + 1;
    while (next < text.size() && IsContinuation(text[next])) {
        ++next;
    }
    // An offset at or past the end gives the text's size.
    return std::min(next, text.size());
}

void PopBack(std::string& text) {
    // Trailing continuation bytes go first, then the byte that began the character: A9, then C3.
    while (!text.empty() && IsContinuation(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

std::string_view Prefix(std::string_view text, size_t count) {
    size_t end = 0;
    // A count beyond the text's length returns all of it.
    for (size_t i = 0; i < count && end < text.size(); ++i) {
        end = NextCodePoint(text, end);
    }
    return text.substr(0, end);
}

} // namespace Engine::Utf8
