#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// An RGBA8 picture in memory, rows top to bottom, four bytes per pixel in the order R, G, B, A.
// Alpha is straight (not premultiplied), as PNG files and SDL's ordinary blend mode have it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
};

} // namespace Engine
