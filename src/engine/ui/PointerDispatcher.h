#pragma once
// Turns the frame's touches into pointer events (see PointerEvents.h), one state per finger.
#include <functional>
#include <map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class PointerDispatcher {
 public:
  using Raycaster = std::function<GameObject*(Vec2 screen)>;

  // Delivers this frame's events for every touch.
  void Process(const std::vector<Touch>& touches, const Raycaster& raycast, float dragThreshold);
  // A finger that is down, or null.
  const PointerEventData* Find(int fingerId) const;
  // The object under the first finger that presses: selection follows presses.
  Ref<GameObject> lastPressed;

 private:
  void Press(PointerEventData& e, GameObject* hit);
  void Move(PointerEventData& e, GameObject* hit, float dragThreshold);
  void Release(PointerEventData& e, GameObject* hit, bool canceled);
  static void EnterExit(PointerEventData& e, GameObject* target);

  std::map<int, PointerEventData> pointers_;
};

// The active components of one object that implement H (taken before any is called, so a
// handler may add or destroy components safely).
template <class H>
std::vector<H*> HandlersOn(GameObject& object) {
  std::vector<H*> out;
  for (auto& c : object.components())
    if (c->isActiveAndEnabled())
      if (H* h = dynamic_cast<H*>(c.get())) out.push_back(h);
  return out;
}

// The first object from `start` up the parents that handles H, or null.
template <class H>
GameObject* FindHandlerObject(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

// Calls every H handler on the object; false when it has none.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
  if (!target) return false;
  auto handlers = HandlersOn<H>(*target);
  for (H* h : handlers) call(*h);
  return !handlers.empty();
}

// Execute on the first object up from `start` that handles H; returns that object or null.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
  GameObject* target = FindHandlerObject<H>(start);
  Execute<H>(target, call);
  return target;
}

}  // namespace engine::ui
