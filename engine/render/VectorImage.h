#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

// A corner of a vector picture's triangles. `uv` places it in the picture's unit square (u right, v down,
// 0..1 like a texture's). `feather` is a shift in screen pixels along the picture's axes (x right, y down)
// that the renderer adds at the drawn scale: an edge lies between a ring with full alpha half a pixel
// inside it and a ring with none half a pixel outside, so it is one pixel soft at every size.
struct VectorVertex {
    Vector2 uv;
    Vector2 feather;
    // Straight alpha, like the pixels of Image.
    Color color;
};

// A picture kept as triangles, drawn by the renderer wherever a texture of it would be. It needs no pixels,
// so it is made once and stays sharp at any size and camera scale.
struct VectorImage {
    std::vector<VectorVertex> vertices;
    std::vector<int> indices;
    // Where the vertices lie before their feather; the renderer clips only pictures that reach past the
    // part of the square it shows.
    Vector2 low{0.0f, 0.0f};
    Vector2 high{1.0f, 1.0f};

    bool Empty() const { return indices.empty(); }
};

} // namespace Engine
