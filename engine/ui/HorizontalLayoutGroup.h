#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a row from the left.
class HorizontalLayoutGroup : public StackLayoutGroup {
protected:
    bool Vertical() const override { return false; }
};

} // namespace Engine
