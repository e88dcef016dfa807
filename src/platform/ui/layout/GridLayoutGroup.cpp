/*
 * Lays children out in a grid of equal cells, ignoring the sizes they would ask for. The
 * horizontal and vertical input methods report how much room the grid wants, and SetCellsAlongAxis
 * then sizes the cells on axis 0 and positions them on axis 1. The order matters: the flexible row
 * count reads the rectangle's current width, so the width must be settled before the vertical
 * input is calculated.
 */
#include "platform/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace jigsaw {

void GridLayoutGroup::SetCellSize(Vector2 s) {
    _cellSize = s;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 s) {
    _spacing = s;
    SetDirty();
}

void GridLayoutGroup::SetStartCorner(Corner c) {
    _startCorner = c;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(StartAxis a) {
    _startAxis = a;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    _constraint = c;
    // The count is used as a divisor, so it is kept at 1 or more.
    _constraintCount = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps a
        // float error on an exact division, such as 6 / 3, from adding an empty column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f));
    } else {
        // Prefers a roughly square grid: 10 children have a root of about 3.16 and ask for 4
        // columns, while the minimum stays at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = Padding().Horizontal();
    // A row of n cells has n - 1 gaps, hence the one spacing taken off. Three cells of 100 with
    // spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f));
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // With a width of 340, padding 20, cells of 100 and spacing 10, (340 - 20 + 10) / 110
        // gives 3 per row, so 7 children need 3 rows.
        const float width = GetRectTransform().Size().x;
        const int perRow = std::max(
            1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perRow)));
    }
    const float space = Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions follow in the vertical pass, once every cell has its size.
        for (RectTransform* child : children) {
            // Both anchors sit on the same point, so the size delta is the cell's actual size and
            // does not depend on the parent.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    const Vector2 size = GetRectTransform().Size();
    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        auto fit = [](float avail, float cell, float gap) {
            return cell + gap <= 0 ? INT_MAX : std::max(1, static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(size.x - Padding().Horizontal(), _cellSize.x, _spacing.x);
        cellsY = fit(size.y - Padding().Vertical(), _cellSize.y, _spacing.y);
    }
    // The remainder selects mirroring in x and the quotient mirroring in y, so a corner value of 3
    // mirrors both.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    const int countOrOne = std::max(1, count);
    if (_startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the columns in use, so that alignment moves the occupied block: 3 children
        // with room for 5 columns give actualX = 3 and actualY = 1.
        actualX = std::clamp(cellsX, 1, countOrOne);
        actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / std::max(1, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, countOrOne);
        actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / std::max(1, perMainAxis));
    }
    actualY = std::max(actualY, 1);
    actualX = std::max(actualX, 1);
    const float requiredX = static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x;
    const float requiredY = static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y;
    const float startX = StartOffset(0, requiredX);
    const float startY = StartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (_startAxis == StartAxis::Horizontal) {
            // With 3 cells per row, child 5 lands in column 2 of row 1.
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors within the occupied columns, not the available ones: with 3 in use, column 2
        // becomes 3 - 1 - 2 = 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (_cellSize.x + _spacing.x) * static_cast<float>(px), _cellSize.x);
        SetChildAlongAxis(child, 1, startY + (_cellSize.y + _spacing.y) * static_cast<float>(py), _cellSize.y);
    }
}

}  // namespace jigsaw
