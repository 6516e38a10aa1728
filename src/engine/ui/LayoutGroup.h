#pragma once
// Base of the layout groups: they place their direct children (those active, with a
// RectTransform and not ignoring layout) inside their own rectangle less the padding, and say
// how big they would like to be (for a ContentSizeFitter or an enclosing group). A placed
// child is anchored to the group's upper-left corner; its pivot is kept.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Padding&, const Padding&) = default;
};

struct LayoutChild {
  RectTransform* rect;
  Vec2 preferred;  // what the child would like to be
  Vec2 current;    // its size now
};

class LayoutGroup : public UIBehaviour {
 public:
  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& p) { Set(padding_, p); }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { Set(childAlignment_, a); }
  uint32_t version() const { return version_; }

  virtual Vec2 PreferredSize(const std::vector<LayoutChild>& children) const = 0;
  virtual void Arrange(const Rect& rect, const std::vector<LayoutChild>& children) const = 0;

 protected:
  // Puts a child at this offset from the group's upper-left corner (y measured downwards).
  static void Place(RectTransform& child, Vec2 offsetFromTopLeft, Vec2 size);
  Vec2 Inner(const Rect& rect) const {
    return {rect.width - padding_.left - padding_.right, rect.height - padding_.top - padding_.bottom};
  }
  template <class T>
  void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    ++version_;
  }

 private:
  Padding padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  uint32_t version_ = 1;
};

// A row (horizontal) or a column (vertical) of children with spacing between them.
// controlChildSize: the group sets the children's sizes (preferred along the line; across it
// the preferred size, or all the room with childForceExpand). Without it, children keep theirs.
// childForceExpand along the line shares the room left over between the children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { Set(spacing_, s); }
  void SetControlChildSize(bool width, bool height) {
    Set(controlWidth_, width);
    Set(controlHeight_, height);
  }
  void SetChildForceExpand(bool width, bool height) {
    Set(expandWidth_, width);
    Set(expandHeight_, height);
  }
  Vec2 PreferredSize(const std::vector<LayoutChild>& children) const override;
  void Arrange(const Rect& rect, const std::vector<LayoutChild>& children) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  float spacing_ = 0;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
};

}  // namespace engine::ui
