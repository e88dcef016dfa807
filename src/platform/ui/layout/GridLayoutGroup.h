// Children in cells of one size, filled row by row (or column by column) from a start corner, with an
// optional fixed number of columns or rows.
#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace jigsaw {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 s);
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner c);
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis a);
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint c, int count = 2);
    int ConstraintCount() const { return _constraintCount; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace jigsaw
