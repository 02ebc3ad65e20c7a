#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Pictures that come from outside the game (a web fetch, a player's file): PNG or JPEG bytes to RGBA.
// Such bytes are untrusted, so the size is checked from the header before anything is decoded.
class PictureDecoder {
public:
    static constexpr int MaxSide = 4096;
    static constexpr size_t MaxBytes = 16u * 1024u * 1024u;

    // Empty, with a log line naming the source, for bytes that are not a picture or one too large.
    static std::optional<Image> Decode(const std::vector<uint8_t>& bytes, const std::string& source);
};

} // namespace Engine
