/*
 * Keeps one PointerEventData per finger from its press to its lift and turns changes in the
 * touches into handler calls. Process first cancels fingers that vanished, then sends each touch
 * through Press, Move or Release; all three use EnterExit to keep the hovered chain current.
 * Handlers receive the stored state by reference, so what they change, such as useDragThreshold,
 * steers the later steps.
 */
#include "engine/ui/PointerDispatcher.h"

#include <vector>

namespace engine::ui {

const PointerEventData* PointerDispatcher::Find(int fingerId) const {
  auto it = pointers_.find(fingerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void PointerDispatcher::Process(const std::vector<Touch>& touches, const Raycaster& raycast, float dragThreshold) {
  // A finger we follow that is no longer among the touches (the input was reset) is canceled.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = false;
    for (const Touch& t : touches) present |= t.fingerId == it->first;
    if (!present) {
      // The entry is erased only after Release, which still reads it and passes it to the
      // handlers.
      Release(it->second, nullptr, true);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Touch& t : touches) {
    auto found = pointers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began || found == pointers_.end()) {
      if (t.phase != TouchPhase::Began) continue;  // a finger that went down before we started
      PointerEventData e;
      e.pointerId = t.fingerId;
      e.position = e.pressPosition = t.position;
      GameObject* hit = raycast(t.position);
      found = pointers_.insert_or_assign(t.fingerId, e).first;
      Press(found->second, hit);
      continue;
    }
    PointerEventData& e = found->second;
    e.delta = t.position - e.position;
    e.position = t.position;
    GameObject* hit = raycast(t.position);
    e.pointerCurrentRaycast = hit;
    // A resting finger skips this, so it gets no enter, exit or drag calls even if the objects
    // under it change. On the lifting touch the last movement is delivered before the release.
    if (e.delta != Vec2(0)) Move(e, hit, dragThreshold);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(e, hit, t.phase == TouchPhase::Canceled);
      pointers_.erase(found);
    }
  }
}

// Leaves and enters only the parts of the two parent chains that differ. Going from C in A/B/C to
// D in A/D exits C, then B, and enters D; A is shared and hears nothing. A null target exits the
// whole old chain.
void PointerDispatcher::EnterExit(PointerEventData& e, GameObject* target) {
  GameObject* old = e.pointerEnter.Get();
  if (old == target) return;
  // The first ancestor (or self) of the old target that is also above the new one.
  Transform* common = nullptr;
  if (old && target)
    for (Transform* t = &old->transform(); t && !common; t = t->parent())
      if (target->transform().IsChildOf(*t)) common = t;
  // Both lists are complete before any handler runs, so a handler that reparents objects cannot
  // change which ones are notified.
  std::vector<Ref<GameObject>> exits, enters;
  for (Transform* t = old ? &old->transform() : nullptr; t && t != common; t = t->parent())
    exits.push_back(t->gameObject());
  for (Transform* t = target ? &target->transform() : nullptr; t && t != common; t = t->parent())
    enters.push_back(t->gameObject());
  e.pointerEnter = target;
  for (auto& o : exits) Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  for (auto& o : enters) Execute<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void PointerDispatcher::Press(PointerEventData& e, GameObject* hit) {
  e.pointerCurrentRaycast = hit;
  e.eligibleForClick = true;
  e.delta = Vec2(0);
  EnterExit(e, hit);
  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // Nothing took the press: a click handler still may.
  if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
  e.pointerPress = press;
  e.rawPointerPress = hit;
  lastPressed = press ? press : hit;
  e.pointerDrag = FindHandlerObject<IDragHandler>(hit);
  // Must be reset before the next call, in which the drag handler may clear it.
  e.useDragThreshold = true;
  Execute<IInitializePotentialDragHandler>(e.pointerDrag.Get(),
                                           [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void PointerDispatcher::Move(PointerEventData& e, GameObject* hit, float dragThreshold) {
  EnterExit(e, hit);
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  if (!e.dragging) {
    // Straight distance from the press point, not the path travelled: pressed at (100, 100) and
    // now at (106, 108) gives 10, which starts a drag at a threshold of 10.
    float moved = glm::length(e.position - e.pressPosition);
    if (e.useDragThreshold && moved < dragThreshold) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    // A drag that belongs to a parent (a list's scrolling) releases the pressed child.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.pointerPress = nullptr;
      e.eligibleForClick = false;
    }
  }
  // Read again rather than using drag, because the handlers called above may have changed it. The
  // first drag event therefore follows the begin event in the same call.
  if (e.pointerDrag) Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void PointerDispatcher::Release(PointerEventData& e, GameObject* hit, bool canceled) {
  GameObject* press = e.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // Compares click handlers, not the raw hit, so lifting over another child of the pressed button
  // still clicks. The up event has already been sent by now.
  if (!canceled && press && e.eligibleForClick && FindHandlerObject<IPointerClickHandler>(hit) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (e.dragging) Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.pointerPress = nullptr;
  e.dragging = false;
  EnterExit(e, nullptr);
}

}  // namespace engine::ui
