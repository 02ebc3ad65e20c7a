#pragma once

#include <box2d/box2d.h>

#include <memory>

namespace Bench {

// A bare copy of a world's bodies, fixtures and joints with no listeners and no game on top: what
// Box2D alone costs for the same fight.
std::unique_ptr<b2World> MirrorWorld(b2World& original);

} // namespace Bench
