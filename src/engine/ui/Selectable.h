#pragma once
// Base of the controls: an interactable flag (and the groups above, see CanvasGroup), a state
// (normal, highlighted while a pointer is over it, pressed while held, selected after it was
// the last thing pressed, disabled) and a colour transition that tints the target graphic with
// the state's colour times the multiplier, fading over fadeDuration of real time.
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable() { wantsFrameCalls_ = true; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Its own flag and every group above it allow interaction.
  bool IsInteractable() const;
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  SelectionState currentSelectionState() const;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Awake() override;
  void Update() override;

 protected:
  void OnWidgetEnable() override;
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;

 private:
  Vec4 StateColor(SelectionState s) const;
  bool interactable_ = true;
  ColorBlock colors_;
  Ref<Graphic> target_;
  Vec4 fadeFrom_{1}, fadeTo_{1};
  float fadeElapsed_ = 0;
  bool snap_ = true;
};

}  // namespace engine::ui
