#pragma once
// Group alpha: multiplies the opacity of everything below it, and can make the whole subtree
// non-interactable (its controls stop reacting) or transparent to touches (touches fall
// through to what lies behind). Groups multiply down the tree unless ignoreParentGroups.
//
// Animations and fades drive its alpha as a colour's opacity (red, green and blue read as 1 and
// are ignored when written), so a whole panel fades with one track.
#include <cstdint>

#include "engine/core/ColorTarget.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasGroup final : public UIBehaviour, public ColorTarget {
 public:
  float alpha() const { return alpha_; }
  bool interactable() const { return interactable_; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetAlpha(float a);
  void SetInteractable(bool on) { Set(interactable_, on); }
  void SetBlocksRaycasts(bool on) { Set(blocksRaycasts_, on); }
  void SetIgnoreParentGroups(bool on) { Set(ignoreParentGroups_, on); }
  uint32_t version() const { return version_; }

  Vec4 GetColor() const override { return {1, 1, 1, alpha_}; }
  void SetColor(const Vec4& rgba) override { SetAlpha(rgba.w); }

  // Whether controls on this object may react: every enabled group from here up says so.
  static bool AllowsInteraction(const GameObject& object);

 private:
  void Set(bool& field, bool v) {
    if (field == v) return;
    field = v;
    ++version_;
  }
  float alpha_ = 1;
  bool interactable_ = true, blocksRaycasts_ = true, ignoreParentGroups_ = false;
  uint32_t version_ = 1;
};

}  // namespace engine::ui
