/*
 * Measures and places equal cells in rows, with both passes deriving the row count from the column
 * count by rounding up. Measuring has no width to work with, so a flexible grid is assumed square
 * there, while Arrange fits columns to the real width and may choose another count.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayoutGroup::Columns(size_t n, float width) const {
  if (n == 0) return 1;
  switch (constraint_) {
    case Constraint::FixedColumnCount: return count_;
    // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns. SetConstraint keeps count_ at
    // 1 or more, so this never divides by zero.
    case Constraint::FixedRowCount: return int((n + size_t(count_) - 1) / size_t(count_));
    case Constraint::Flexible: break;
  }
  // The last column has no spacing after it, so one is added to the width: 320 wide with cells of
  // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing an exact
  // fit.
  int fit = int(std::floor((width + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x)));
  return std::clamp(fit, 1, int(n));
}

Vec2 GridLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children) const {
  const size_t n = children.size();
  // Without a width to fill, a flexible grid would like to be square.
  int cols = constraint_ == Constraint::Flexible ? std::max(1, int(std::ceil(std::sqrt(double(n))))) : Columns(n, 0);
  int rows = n == 0 ? 0 : int((n + size_t(cols) - 1) / size_t(cols));
  int usedCols = n == 0 ? 0 : std::min(cols, int(n));
  Vec2 size(float(usedCols) * cellSize_.x + float(std::max(usedCols - 1, 0)) * spacing_.x,
            float(rows) * cellSize_.y + float(std::max(rows - 1, 0)) * spacing_.y);
  return size + Vec2(padding().left + padding().right, padding().top + padding().bottom);
}

void GridLayoutGroup::Arrange(const Rect& rect, const std::vector<LayoutChild>& children) const {
  const Vec2 inner = Inner(rect);
  const int cols = Columns(children.size(), inner.x);
  const int rows = children.empty() ? 0 : int((children.size() + size_t(cols) - 1) / size_t(cols));
  const int usedCols = std::min(cols, int(children.size()));
  Vec2 block(float(usedCols) * cellSize_.x + float(std::max(usedCols - 1, 0)) * spacing_.x,
             float(rows) * cellSize_.y + float(std::max(rows - 1, 0)) * spacing_.y);
  Vec2 align = AnchorFraction(childAlignment());
  // Rows run downwards from the top padding, so the vertical fraction is flipped.
  align.y = 1 - align.y;
  const Vec2 start = Vec2(padding().left, padding().top) + (inner - block) * align;
  for (size_t i = 0; i < children.size(); ++i) {
    int col = int(i) % cols, row = int(i) / cols;
    Place(*children[i].rect, start + Vec2(float(col), float(row)) * (cellSize_ + spacing_), cellSize_);
  }
}

}  // namespace engine::ui
