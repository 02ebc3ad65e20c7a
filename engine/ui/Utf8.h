#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Text is kept as UTF-8; these never split a character (a code point) in two.
size_t CountCodePoints(std::string_view text);
// The byte offset where the character after the one starting at offset begins.
size_t NextCodePoint(std::string_view text, size_t offset);
// Removes the last character; nothing happens to an empty text.
void PopBack(std::string& text);
// The first count characters.
std::string_view Prefix(std::string_view text, size_t count);

} // namespace Engine::Utf8
