/*
 * Lays children out in a single row or column and computes the size such a line would like to
 * have. PreferredSize and Arrange pick child sizes by the same rule, so a group given its
 * preferred size has just the room its line needs. Arrange settles the sizes first, then walks
 * along the line and hands each child to Place, which writes the result into its RectTransform.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Equal anchors make sizeDelta the child's whole size. With offset (10, 20), size (100, 40) and a
// centred pivot the anchored position is (60, -40), negative because y points up.
void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) {
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  Vec2 pivot = child.pivot();
  child.SetAnchoredPosition({offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y)});
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children) const {
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool control[2] = {controlWidth_, controlHeight_};
  Vec2 out(0);
  for (const LayoutChild& c : children) {
    Vec2 s(control[0] ? c.preferred.x : c.current.x, control[1] ? c.preferred.y : c.current.y);
    out[main] += s[main];
    out[cross] = std::max(out[cross], s[cross]);
  }
  if (!children.empty()) out[main] += spacing_ * float(children.size() - 1);
  out += Vec2(padding().left + padding().right, padding().top + padding().bottom);
  return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect, const std::vector<LayoutChild>& children) const {
  if (children.empty()) return;
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const bool control[2] = {controlWidth_, controlHeight_};
  const bool expand[2] = {expandWidth_, expandHeight_};
  const Vec2 inner = Inner(rect);
  // Alignment as a fraction measured from the top-left (y downwards).
  Vec2 align = AnchorFraction(childAlignment());
  align.y = 1 - align.y;

  std::vector<Vec2> sizes;
  float total = spacing_ * float(children.size() - 1);
  for (const LayoutChild& c : children) {
    Vec2 s(control[0] ? c.preferred.x : c.current.x, control[1] ? c.preferred.y : c.current.y);
    if (control[cross] && expand[cross]) s[cross] = inner[cross];
    sizes.push_back(s);
    total += s[main];
  }
  float start = 0;
  // Only spare room is shared or aligned; a line that is too long starts at the padding and runs
  // past the inner area. With 300 units, a total of 240 and three expanding children, each grows
  // by 20.
  if (total < inner[main]) {
    if (control[main] && expand[main]) {
      float extra = (inner[main] - total) / float(children.size());
      for (Vec2& s : sizes) s[main] += extra;
    } else {
      start = (inner[main] - total) * align[main];
    }
  }
  const Vec2 origin(padding().left, padding().top);
  float pos = start;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 offset;
    offset[main] = pos;
    offset[cross] = (inner[cross] - sizes[i][cross]) * align[cross];
    Place(*children[i].rect, origin + offset, sizes[i]);
    pos += sizes[i][main] + spacing_;
  }
}

}  // namespace engine::ui
