/*
 * Lays children out in a grid by turning a running index into a column and a row.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int GridLayoutGroup::ColumnCount() const {
    if (columns > 0) {
        return columns;
    }
    const float step = cellSize.x + spacing.x;
    // The last cell needs no gap, so one is added to the width: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3.
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor((InnerSize().x + spacing.x) / step))) : 1;
}

void GridLayoutGroup::ArrangeChildren() {
    const int perRow = ColumnCount();
    int index = 0;
    EachArrangedChild([&](RectTransform& child) {
        const Vector2 cell{static_cast<float>(index % perRow), static_cast<float>(index / perRow)};
        PlaceChild(child, PerAxisProduct(cell, cellSize + spacing), cellSize);
        ++index;
    });
}

} // namespace Engine
