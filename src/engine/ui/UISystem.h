#pragma once
// The interface system: lays out every canvas, hands touches to widgets and builds the draw
// list. It is added to the engine the first time an interface component needs it.
//
// In the frame (see engine/core/Engine.h):
//   AfterUpdate  layout (if anything changed), then pointer events for this frame's touches;
//                handlers therefore run after Update and before LateUpdate
//   Render       layout again if LateUpdate changed anything, then the draw list
//
// Everything is cached: the widget tree is walked again only when a widget is added, enabled,
// disabled or destroyed, or an object moves to another parent or place among its siblings;
// layout runs only when a rect transform, a transform, a layout setting or the screen changed;
// a graphic rebuilds its triangles only when it changed or its size did, and the draw list is
// put together again only when something it shows changed.
#include <memory>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class RectTransform;
class Text;

class UISystem final : public EngineSystem {
 public:
  // The running engine's system, added if missing.
  static UISystem& Get();
  // The running engine's system if there is one (never adds).
  static UISystem* Find();

  void AfterUpdate(float dt) override;
  void Render() override;

  // Layout brought up to date now (cheap when nothing changed).
  void UpdateLayout();
  // This frame's draw list (built now if it is out of date).
  const DrawList& drawList();

  // The topmost object under the point whose graphic takes touches, or null.
  GameObject* Raycast(Vec2 screen);
  // The screen's safe rectangle in pixels (for a safe-area fitter).
  ScreenRect safeArea() const;
  // Pixels a finger must travel before a drag begins.
  float dragThreshold = 10;

  const PointerDispatcher& pointers() const { return dispatcher_; }
  // The control that was pressed last (its "selected" look), or null.
  GameObject* selected() const { return dispatcher_.lastPressed.Get(); }

  // How often the caches were rebuilt, and the wall time spent in the system's two turns of
  // the frame (AfterUpdate and Render), for tests and benchmarks.
  struct Counters {
    int treeBuilds = 0, layouts = 0, drawBuilds = 0;
    double frameSeconds = 0;
  };
  const Counters& counters() const { return counters_; }

  // From the components.
  void MarkTreeChanged() { treeChanged_ = true; }
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  struct Node {
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    Transform* parentTransform = nullptr;
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Text* text = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    int parent = -1, end = 0, sibling = 0, childCount = 0;
    uint32_t transformVersion = 0, rectVersion = 0, settingsVersion = 0, graphicVersion = 0, groupVersion = 0;
    Vec2 preferred{0, 0};
    Rect clip;
    float alpha = 1;
    bool blocks = true;
  };
  struct CanvasCache {
    Ref<Canvas> canvas;
    std::vector<Node> nodes;
    DrawList draw;
    Vec2 screen{0, 0};
    bool layoutDirty = true, lookDirty = true, drawDirty = true;
  };

  void Refresh();
  void RebuildTree();
  void Collect(CanvasCache& c, Transform& t, int parent);
  bool LayoutChanged(const CanvasCache& c) const;
  bool LookChanged(const CanvasCache& c) const;
  void Layout(CanvasCache& c, Vec2 screen);
  void Propagate(CanvasCache& c);
  void BuildDraw(CanvasCache& c);
  uint32_t SettingsVersion(const Node& n) const;

  std::vector<CanvasCache> canvases_;
  bool treeChanged_ = true;
  bool mergedDirty_ = true;
  DrawList merged_;
  PointerDispatcher dispatcher_;
  Counters counters_;
};

}  // namespace engine::ui
