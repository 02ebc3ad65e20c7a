#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a column from the top down.
class VerticalLayoutGroup : public StackLayoutGroup {
protected:
    bool Vertical() const override { return true; }
};

} // namespace Engine
