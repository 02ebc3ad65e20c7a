#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    // Cells per row; 0 fits as many as the width allows.
    int columns = 0;

    void ArrangeChildren() override;

    int ColumnCount() const;
};

} // namespace Engine
