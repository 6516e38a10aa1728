#pragma once
// Pointer events and the interfaces that components implement to receive them.
//
// Every finger is a pointer (the mouse is finger 0). An event goes to the topmost graphic under
// the pointer that takes touches (raycastTarget, not under a group that lets touches through,
// inside every clipping mask above it), and from there up the parents to the first object
// with an active component implementing the interface:
//   enter / exit   when the pointer comes onto or leaves an object (every object of the chain
//                  up to the first one shared with the previous target); a finger enters on
//                  press and exits when it lifts
//   down           on press; the object that took it is the pointer's "press" object
//   up             on release, to the press object, wherever the finger is then ("up outside")
//   click          on release over the same object that took the press, if no drag began
//   initialize potential drag, begin drag / drag / end drag
//                  to the first drag handler up from the press; the drag begins once the finger
//                  has moved dragThreshold pixels (at once if the handler clears
//                  useDragThreshold); a press object other than the drag handler then gets its
//                  up and no click
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0, 0};  // screen pixels
  Vec2 delta{0, 0};     // since the last event of this pointer
  Vec2 pressPosition{0, 0};
  Ref<GameObject> pointerCurrentRaycast;  // what is under the pointer now
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;  // the object hit at press, before bubbling
  Ref<GameObject> pointerDrag;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
