#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging. The content must be
// a direct child of the viewport (which is this object's rectangle unless set).
//   movementType  Unrestricted; Elastic (pulled past an edge it resists, and springs back
//                 over about `elasticity` seconds); Clamped (never past an edge)
//   inertia       after a release it glides on, slowing by decelerationRate per second
// normalizedPosition is (0, 0) with the content's lower-left corner at the viewport's, (1, 1)
// with its upper-right at the viewport's; setting it scrolls there at once.
// Motion uses real time, so lists scroll while the game is paused.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ScrollRect final : public UIBehaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() { wantsFrameCalls_ = true; }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vec2> onValueChanged;  // the normalized position after it moved

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2(0); }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 n);
  void SetHorizontalNormalizedPosition(float n) { SetNormalizedAxis(0, n); }
  void SetVerticalNormalizedPosition(float n) { SetNormalizedAxis(1, n); }
  // The content's rectangle and the viewport's, in the viewport's coordinates.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void OnInitializePotentialDrag(PointerEventData& e) override { velocity_ = Vec2(0); }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  Vec2 Offset(Vec2 delta) const;  // how far the content would be past the edges after moving by delta
  void SetContentPosition(Vec2 p);
  void SetNormalizedAxis(int axis, float n);

  Vec2 velocity_{0, 0};
  bool dragging_ = false;
  Vec2 pointerStart_{0, 0}, contentStart_{0, 0}, previous_{0, 0};
  Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine::ui
