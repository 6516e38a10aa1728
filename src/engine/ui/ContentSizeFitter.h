#pragma once
// Sizes its own rectangle to its content's preferred size along the chosen axes (a list's
// content grows with its items; a label's box with its text).
#include <cstdint>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ContentSizeFitter final : public UIBehaviour {
 public:
  enum class Fit { Unconstrained, PreferredSize };
  Fit horizontalFit() const { return horizontal_; }
  Fit verticalFit() const { return vertical_; }
  void SetFit(Fit horizontal, Fit vertical) {
    if (horizontal == horizontal_ && vertical == vertical_) return;
    horizontal_ = horizontal;
    vertical_ = vertical;
    ++version_;
  }
  uint32_t version() const { return version_; }

 private:
  Fit horizontal_ = Fit::Unconstrained, vertical_ = Fit::Unconstrained;
  uint32_t version_ = 1;
};

}  // namespace engine::ui
