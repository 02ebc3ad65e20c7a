#pragma once

#include "engine/render/Image.h"
#include "engine/render/ShapeDefinition.h"

#include <vector>

namespace Engine {

// Turns a vector sprite definition into pixels once, at the resolution the sprite will be shown at.
//
// The image has straight alpha (see Image.h), so SDL's ordinary blend mode and colour/alpha modulation
// apply to it unchanged. Fully transparent pixels carry the colour of their drawn neighbours, so linear
// filtering leaves no dark fringe around the art.
//
// Circles, ellipses, boxes, strokes and outlines are anti-aliased by their signed distance, polygon fills
// by 16 sub-scanlines per pixel row with exact horizontal coverage.
class ShapeRasterizer {
public:
    // Hostile data must not allocate gigabytes; a sprite that would be larger is scaled down to fit.
    static constexpr int MaxSide = 2048;

    // The image is the definition's size times `pixelsPerUnit`, rounded, 1 to MaxSide pixels a side.
    // The art keeps its proportions and is centred when rounding leaves a fraction of a pixel.
    Image Render(const ShapeDefinition& definition, float pixelsPerUnit);

private:
    // Reused from sprite to sprite so start-up does not allocate per shape.
    std::vector<float> canvas;
    std::vector<float> scratch;
};

} // namespace Engine
