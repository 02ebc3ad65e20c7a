#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Clips drawing and presses of everything beneath its object to the object's rectangle:
// the viewport of a scroll view.
class RectMask : public Component {};

} // namespace Engine
