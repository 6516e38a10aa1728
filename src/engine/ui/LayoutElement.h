#pragma once
// Overrides what a layout group or a size fitter reads for one widget: its preferred width and
// height (negative: not set, the widget's own size or content decides), or leave it out.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class LayoutElement final : public UIBehaviour {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  void SetIgnoreLayout(bool on) { Set(ignoreLayout_, on); }
  void SetPreferredSize(float width, float height) {
    Set(preferredWidth_, width);
    Set(preferredHeight_, height);
  }
  uint32_t version() const { return version_; }

 private:
  template <class T>
  void Set(T& f, T v) {
    if (f != v) f = v, ++version_;
  }
  bool ignoreLayout_ = false;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  uint32_t version_ = 1;
};

}  // namespace engine::ui
