#pragma once
// Children in a grid of equal cells, filled row by row from the upper-left. The column count is
// fixed (FixedColumnCount), follows from a fixed row count (FixedRowCount), or is as many as
// fit the width (Flexible).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 s) { Set(cellSize_, s); }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 s) { Set(spacing_, s); }
  void SetConstraint(Constraint c, int count) {
    Set(constraint_, c);
    Set(count_, count < 1 ? 1 : count);
  }

  Vec2 PreferredSize(const std::vector<LayoutChild>& children) const override;
  void Arrange(const Rect& rect, const std::vector<LayoutChild>& children) const override;

 private:
  int Columns(size_t childCount, float width) const;
  Vec2 cellSize_{100, 100}, spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  int count_ = 2;
};

}  // namespace engine::ui
