#pragma once
// Builds small widget trees for the interface tests.
#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

inline GameObject& MakeCanvas(Engine& e, const char* name = "Canvas", int sortOrder = 0) {
  GameObject& go = e.CreateGameObject(name);
  go.AddComponent<RectTransform>();
  go.AddComponent<Canvas>().sortOrder = sortOrder;
  return go;
}

// A widget anchored at one point of its parent (or stretched when min != max).
inline RectTransform& MakeWidget(Engine& e, GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                                 Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject& go = e.CreateGameObject(name, &parent.transform());
  auto& r = go.AddComponent<RectTransform>();
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

// A centred box with an image that takes touches.
inline Image& MakeBox(Engine& e, GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  RectTransform& r = MakeWidget(e, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  return r.gameObject().AddComponent<Image>();
}

// Records the pointer events an object receives, as "down", "up", "enter", "exit", "click".
class EventRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerClickHandler {
 public:
  EventRecorder() { wantsFrameCalls_ = false; }
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

inline Rect Corners(const RectTransform& r) {
  Vec2 c[4];
  r.GetWorldCorners(c);
  return Rect::MinMax(c[0], c[2]);
}

}  // namespace ui_test
