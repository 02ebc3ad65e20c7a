#pragma once

#include <SDL.h>

#include <vector>

namespace Engine {

// Keeps triangles inside a rectangle before they reach SDL. Its software renderer works in ints and
// overflows (and crashes) on coordinates far off the picture; any backend chokes on NaN.
class GeometryClip {
public:
    // Appends to `outVertices`/`outIndices` the parts of the triangles `indices` names that lie in `bounds`:
    // triangles inside are kept as they are (sharing their corners), triangles outside or with a corner
    // that is not finite are dropped, the rest are cut at the bounds with colours and texture coordinates
    // interpolated.
    void Clip(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
              const SDL_FRect& bounds, std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

private:
    std::vector<int> remap_;
};

} // namespace Engine
