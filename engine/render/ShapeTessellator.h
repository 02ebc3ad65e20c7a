#pragma once

#include "engine/render/ShapeDefinition.h"
#include "engine/render/VectorImage.h"

namespace Engine {

// Turns a vector sprite definition into triangles once, whatever scale it is later drawn at.
//
// Shapes keep the rasteriser's look: back to front, each fill before its outline. Circles, ellipses, boxes
// and the capsules that strokes and polygon outlines are made of are convex rings fanned from their middle.
// Polygon fills are cut into trapezoids between the heights of their corners and crossings, which is exact
// for concave and self-crossing outlines under either fill rule. Every edge gets a one-pixel feather ring
// (see VectorVertex); a shape's own feather adds rings that follow the rasteriser's smooth fade.
class ShapeTessellator {
public:
    // Polygons with more crossings than this are cut only at their corners' heights: hostile data must not
    // cost minutes at start-up, and real art has a handful.
    static constexpr size_t MaxCrossings = 1024;

    // Curves follow their chords to within a fixed share of the sprite's size; given the scale it is drawn
    // at (pixels per sprite unit), no closer than a tenth of a pixel there, so small sprites cost few
    // triangles. At and above FullDetailScale the scale makes no difference.
    static VectorImage Tessellate(const ShapeDefinition& definition, float pixelsPerUnit = 0.0f);
    static float FullDetailScale(const ShapeDefinition& definition);
};

} // namespace Engine
