#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/WorldDrawable.h"

namespace Engine {

// A straight line between two points with a width and a colour at each end and round caps: the limbs
// of the fighters, whose points are set every late step.
class LineRenderer : public WorldDrawable {
public:
    Vector2 startPosition;
    Vector2 endPosition{1.0f, 0.0f};
    // World units, not scaled by the object.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    // When false the points are in the object's own space and move with it.
    bool useWorldSpace = true;

    void SetPosition(int index, Vector2 position);
    void SetPositions(Vector2 start, Vector2 end);
    void SetColors(const Color& start, const Color& end);
    Vector2 WorldStart() const;
    Vector2 WorldEnd() const;

    void Draw(WorldDrawContext& context) const override;
};

} // namespace Engine
