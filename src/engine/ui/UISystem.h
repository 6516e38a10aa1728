#pragma once
// The interface system: lays out every canvas, hands touches to widgets and builds the draw
// list. It is added to the engine the first time an interface component needs it.
//
// In the frame (see engine/core/Engine.h):
//   InputStep    layout (if anything changed since the last frame), then pointer events for
//                this frame's touches; handlers therefore run before the fixed steps and
//                Update, so a flag a press sets is read in the frame the touch arrived
//   AfterUpdate  layout again if Update, the processes or the animations changed anything
//   drawing      a renderer, after the frame, asks for drawList(): layout again if anything
//                changed since (LateUpdate, end-of-frame processes), then the draw list.
//                Where nothing draws (headless) no draw list is ever built, no graphic makes
//                its triangles, and what LateUpdate moved is laid out at the next InputStep
//                (or at once by UpdateLayout or Raycast, for whoever reads rectangles between
//                frames).
//
// Everything is cached: the widget tree is walked again only when a widget is added, enabled,
// disabled or destroyed, or an object moves to another parent or place among its siblings;
// layout runs only when a rect transform, a transform, a layout setting or the screen changed,
// and then recomputes only what depends on the change: a widget's preferred size when its own
// settings, text or size changed or, for a layout group, one of its children's did (the flags
// go up the tree); its rectangle when its own values changed, a group placed it anew or its
// parent's rectangle moved (they go down). A node's inputs are compared with those of its last
// computation, so the result is the one a layout of the whole canvas would give. A graphic
// rebuilds its triangles only when it changed or its size did; the draw list is put together
// again only when something it shows changed, and then only the widgets that changed are
// mapped to the screen again (the others' screen triangles are kept).
#include <limits>
#include <memory>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/MeshData.h"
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
  UISystem() : EngineSystem(SystemTurn::Interface) {}
  // The running engine's system, added if missing.
  static UISystem& Get();
  // The running engine's system if there is one (never adds).
  static UISystem* Find();

  void InputStep() override;
  void AfterUpdate(float dt) override;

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
  // Lay out every node of a canvas whenever it is laid out, and map every graphic to the screen
  // whenever the draw list is made, not only what a change reached: the plain way, kept as the
  // reference the tests hold the reuse to.
  bool fullRecompute = false;

  const PointerDispatcher& pointers() const { return dispatcher_; }
  // The control that was pressed last (its "selected" look), or null.
  GameObject* selected() const { return dispatcher_.lastPressed.Get(); }

  // How often the caches were rebuilt, and the wall time spent in the system's two turns of
  // the frame (AfterUpdate and Render), for tests and benchmarks.
  struct Counters {
    int treeBuilds = 0, layouts = 0, drawBuilds = 0;
    int64_t measured = 0;  // preferred sizes computed
    int64_t placed = 0;    // rectangles computed
    int64_t mapped = 0;    // graphics mapped to the screen for the draw list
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
    // The size the preferred size was computed at (NaN: never computed).
    Vec2 measuredAt{std::numeric_limits<float>::quiet_NaN()};
    Rect clip;
    float alpha = 1;
    bool blocks = true;
    // This layout's flags: own values changed since the last one; a child changed what its
    // parent's preferred size and arrangement read; preferred size, rectangle (or screen map, or
    // clip) changed in this layout.
    bool touched = false, childTouched = false, preferredChanged = false, placedChanged = false;
  };
  // A node's graphic as the last draw list shows it: its screen triangles, what they were made
  // from, where the list holds them (-1: not drawn) and the clip they were drawn with. Kept
  // beside the nodes, so the walks that only compare versions stay short.
  struct Mapped {
    bool valid = false;
    uint32_t graphicVersion = 0;
    Rect rect;
    Affine2 toScreen;
    Vec4 factor{0};
    std::vector<UIVertex> vertices;
    std::vector<MeshData::Run> runs;
    int64_t drawnAt = -1;
    Rect drawnClip;
  };
  struct CanvasCache {
    Ref<Canvas> canvas;
    std::vector<Node> nodes;
    std::vector<Mapped> mapped;  // one per node
    DrawList draw;
    Vec2 screen{0, 0};
    bool layoutDirty = true, lookDirty = true, drawDirty = true;
    bool wholeLayout = true;  // the next layout recomputes every node (new tree, new screen)
    bool drawn = false;       // draw holds the nodes' triangles where drawnAt says
  };

  void Refresh();
  void RebuildTree();
  void Collect(CanvasCache& c, Transform& t, int parent);
  bool LayoutChanged(const CanvasCache& c) const;
  bool LookChanged(const CanvasCache& c) const;
  void Layout(CanvasCache& c, Vec2 screen);
  void Propagate(CanvasCache& c);
  void BuildDraw(CanvasCache& c);
  // Whether the node is in the draw list, and its screen triangles brought up to date.
  bool Drawn(const Node& n, const Rect& screen) const;
  enum class Mapping { Kept, Remapped, RemappedInOtherRuns };
  Mapping Map(const Node& n, Mapped& mapped);
  uint32_t SettingsVersion(const Node& n) const;

  std::vector<CanvasCache> canvases_;
  bool treeChanged_ = true;
  bool mergedDirty_ = true;
  DrawList merged_;
  PointerDispatcher dispatcher_;
  Counters counters_;
};

}  // namespace engine::ui
