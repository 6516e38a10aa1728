#include "engine/ui/UISystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

UISystem& UISystem::Get() {
  Engine& e = Engine::Current();
  if (UISystem* s = e.GetSystem<UISystem>()) return *s;
  return e.AddSystem(std::make_unique<UISystem>());
}

UISystem* UISystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr; }

ScreenRect UISystem::safeArea() const { return Engine::Current().screen().safeArea; }

void UISystem::AddCanvas(Canvas& canvas) {
  for (auto& c : canvases_)
    if (c.canvas.Get() == &canvas) return;
  canvases_.push_back({});
  canvases_.back().canvas = canvas;
  treeChanged_ = true;
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const CanvasCache& c) { return c.canvas.Get() == &canvas || !c.canvas; });
  treeChanged_ = true;
  mergedDirty_ = true;
}

// ---- the frame -----------------------------------------------------------------------------

namespace {

// Adds the wall time of its own life to a total.
class TimeInto {
 public:
  explicit TimeInto(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~TimeInto() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

void UISystem::InputStep() {
  TimeInto timer(counters_.frameSeconds);
  Refresh();
  dispatcher_.Process(
      Engine::Current().input().touches(), [this](Vec2 p) { return Raycast(p); },
      dragThreshold * Engine::Current().screen().dpiScale);
}

void UISystem::AfterUpdate(float) {
  TimeInto timer(counters_.frameSeconds);
  Refresh();
}

void UISystem::UpdateLayout() { Refresh(); }

const DrawList& UISystem::drawList() {
  Refresh();
  for (auto& c : canvases_) {
    if (!c.drawDirty) continue;
    BuildDraw(c);
    c.drawDirty = false;
    mergedDirty_ = true;
  }
  // One canvas (the usual case) is its own list; several are put one after another.
  if (canvases_.size() == 1) return canvases_.front().draw;
  if (mergedDirty_) {
    merged_.Clear();
    for (auto& c : canvases_) merged_.Append(c.draw);
    mergedDirty_ = false;
  }
  return merged_;
}

void UISystem::Refresh() {
  // Canvases draw from the lowest sort order up; the order may change at any time.
  auto before = canvases_.size() > 1 ? canvases_.front().canvas.Get() : nullptr;
  auto drawnBefore = [](const CanvasCache& a, const CanvasCache& b) {
    const Canvas* x = a.canvas.Get();
    const Canvas* y = b.canvas.Get();
    if (!x || !y) return x != nullptr;
    return x->sortOrder != y->sortOrder ? x->sortOrder < y->sortOrder : x->enableSerial() < y->enableSerial();
  };
  // Nearly always in order already: checked first, since sorting moves every cache about.
  if (!std::is_sorted(canvases_.begin(), canvases_.end(), drawnBefore))
    std::stable_sort(canvases_.begin(), canvases_.end(), drawnBefore);
  if (canvases_.size() > 1 && canvases_.front().canvas.Get() != before) mergedDirty_ = true;

  if (!treeChanged_)
    for (auto& c : canvases_)
      if (!c.canvas || LayoutChanged(c)) c.layoutDirty = true;
  if (treeChanged_) RebuildTree();

  const Screen& s = Engine::Current().screen();
  const Vec2 screen(float(s.width), float(s.height));
  for (auto& c : canvases_) {
    if (c.screen != screen) c.layoutDirty = c.wholeLayout = true;
    if (c.layoutDirty) {
      Layout(c, screen);
      c.layoutDirty = false;
      c.lookDirty = true;
    }
    if (!c.lookDirty) c.lookDirty = LookChanged(c);
    if (c.lookDirty) {
      Propagate(c);
      c.lookDirty = false;
      c.drawDirty = true;
    }
  }
}

// ---- the tree ------------------------------------------------------------------------------

void UISystem::RebuildTree() {
  ++counters_.treeBuilds;
  treeChanged_ = false;
  std::erase_if(canvases_, [](const CanvasCache& c) { return !c.canvas; });
  for (auto& c : canvases_) {
    c.nodes.clear();
    c.mapped.clear();
    c.drawn = false;
    Canvas* canvas = c.canvas.Get();
    if (canvas->isActiveAndEnabled()) Collect(c, canvas->transform(), -1);
    c.layoutDirty = c.wholeLayout = true;
  }
  mergedDirty_ = true;
}

void UISystem::Collect(CanvasCache& c, Transform& t, int parent) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy() || go.IsDestroyQueued()) return;
  Node n;
  for (auto& comp : go.components()) {
    Component* p = comp.get();
    if (auto* r = dynamic_cast<RectTransform*>(p)) n.rect = r;
    if (!p->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(p)) n.graphic = n.graphic ? n.graphic : g;
    if (auto* g = dynamic_cast<CanvasGroup*>(p)) n.group = g;
    if (auto* m = dynamic_cast<RectMask*>(p)) n.mask = m;
    if (auto* l = dynamic_cast<LayoutGroup*>(p)) n.layout = l;
    if (auto* f = dynamic_cast<ContentSizeFitter*>(p)) n.fitter = f;
    if (auto* e = dynamic_cast<LayoutElement*>(p)) n.element = e;
    if (parent >= 0 && dynamic_cast<Canvas*>(p)) return;  // a nested canvas draws itself
  }
  if (!n.rect) return;
  n.text = dynamic_cast<Text*>(n.graphic);
  n.object = &go;
  n.transform = &t;
  n.parentTransform = t.parent();
  n.parent = parent;
  n.sibling = n.parentTransform ? t.GetSiblingIndex() : 0;
  n.childCount = t.childCount();
  const int index = int(c.nodes.size());
  c.nodes.push_back(n);
  for (Transform* child : t.children()) Collect(c, *child, index);
  c.nodes[size_t(index)].end = int(c.nodes.size());
}

uint32_t UISystem::SettingsVersion(const Node& n) const {
  uint32_t v = 0;
  if (n.layout) v += n.layout->version();
  if (n.fitter) v += n.fitter->version() * 7919u;
  if (n.element) v += n.element->version() * 104729u;
  // A label's preferred size follows its text when a fitter or a group measures it.
  if (n.text && (n.fitter || n.element || n.parent >= 0)) v += n.text->version() * 1299709u;
  return v;
}

bool UISystem::LayoutChanged(const CanvasCache& c) const {
  for (const Node& n : c.nodes) {
    // Structure first: an object moved to another parent or place, or got a new child.
    if (n.transform->parent() != n.parentTransform || n.transform->childCount() != n.childCount) {
      const_cast<UISystem*>(this)->treeChanged_ = true;
      return true;
    }
    if (n.parentTransform &&
        (n.sibling >= n.parentTransform->childCount() || n.parentTransform->GetChild(n.sibling) != n.transform)) {
      const_cast<UISystem*>(this)->treeChanged_ = true;
      return true;
    }
    if (n.transform->version() != n.transformVersion || n.rect->version() != n.rectVersion ||
        SettingsVersion(n) != n.settingsVersion)
      return true;
  }
  return false;
}

bool UISystem::LookChanged(const CanvasCache& c) const {
  for (const Node& n : c.nodes)
    if ((n.graphic && n.graphic->version() != n.graphicVersion) || (n.group && n.group->version() != n.groupVersion))
      return true;
  return false;
}

// ---- layout --------------------------------------------------------------------------------

namespace {

Vec2 CurrentSize(const RectTransform& r) { return r.anchorMin() == r.anchorMax() ? r.sizeDelta() : r.rect().size(); }

}  // namespace

void UISystem::Layout(CanvasCache& c, Vec2 screen) {
  ++counters_.layouts;
  c.screen = screen;
  const bool whole = c.wholeLayout || fullRecompute;
  c.wholeLayout = false;
  if (c.nodes.empty()) return;
  auto& nodes = c.nodes;
  auto children = [&](int i) {
    std::vector<LayoutChild> out;
    for (int j = i + 1; j < nodes[size_t(i)].end; j = nodes[size_t(j)].end) {
      const Node& k = nodes[size_t(j)];
      if (k.element && k.element->ignoreLayout()) continue;
      out.push_back({k.rect, k.preferred, CurrentSize(*k.rect)});
    }
    return out;
  };
  // Each node's result depends only on what is compared below, so a node whose inputs are as at
  // its last computation keeps its result: the same as a layout of the whole canvas.
  for (Node& n : nodes) {
    // The layout changes rectangles, never settings: read once, kept for the next layout.
    const uint32_t settings = SettingsVersion(n);
    n.touched = whole || n.transform->version() != n.transformVersion || n.rect->version() != n.rectVersion ||
                settings != n.settingsVersion;
    n.settingsVersion = settings;
    n.childTouched = n.preferredChanged = n.placedChanged = false;
  }

  // Preferred sizes, children before parents: a node's own size and settings, its text, and for
  // a layout group what its children show it (their preferred and current sizes, their place in
  // the layout).
  for (int i = int(nodes.size()) - 1; i >= 1; --i) {
    Node& n = nodes[size_t(i)];
    const Vec2 current = CurrentSize(*n.rect);
    const bool resized = current != n.measuredAt;
    if (n.touched || resized || n.childTouched) {
      ++counters_.measured;
      Vec2 p = current;
      if (n.layout) {
        p = n.layout->PreferredSize(children(i));
      } else if (n.text) {
        const bool wraps = n.text->horizontalOverflow() == Text::HorizontalOverflow::Wrap;
        Vec2 unwrapped = n.text->PreferredSize();
        p = wraps && p.x > 0 && unwrapped.x > p.x ? Vec2(p.x, n.text->PreferredSize(p.x).y) : unwrapped;
      }
      if (n.element && n.element->preferredWidth() >= 0) p.x = n.element->preferredWidth();
      if (n.element && n.element->preferredHeight() >= 0) p.y = n.element->preferredHeight();
      n.measuredAt = current;
      n.preferredChanged = p != n.preferred;
      n.preferred = p;
    }
    if (n.touched || resized || n.preferredChanged) nodes[size_t(n.parent)].childTouched = true;
  }

  // Rectangles, parents before children: a node is placed again when its own values changed (or
  // its group set them), its preferred size changed under a size fitter, or its parent's
  // rectangle, screen map or clip changed; a group arranges its children again when its own
  // rectangle or settings changed or a child changed what the group reads.
  Canvas& canvas = *c.canvas;
  const float scale = canvas.ScaleFactor(screen);
  const Vec2 size = screen / scale;
  Node& root = nodes[0];
  {
    const Rect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    const Affine2 toScreen{{scale, 0}, {0, scale}, screen * 0.5f};
    const Rect clip{0, 0, screen.x, screen.y};
    root.placedChanged =
        whole || !(root.rect->rect() == rect) || !(root.rect->screenTransform() == toScreen) || !(root.clip == clip);
    root.rect->ApplyRoot(rect, toScreen);
    root.clip = clip;
    if (root.layout && (root.placedChanged || root.touched || root.childTouched))
      root.layout->Arrange(root.rect->rect(), children(0));
  }
  for (size_t i = 1; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    const Node& p = nodes[size_t(n.parent)];
    const bool place =
        n.touched || p.placedChanged || n.rect->version() != n.rectVersion || (n.fitter && n.preferredChanged);
    if (place) {
      ++counters_.placed;
      if (n.fitter) {
        const bool fit[2] = {n.fitter->horizontalFit() == ContentSizeFitter::Fit::PreferredSize,
                             n.fitter->verticalFit() == ContentSizeFitter::Fit::PreferredSize};
        for (int axis = 0; axis < 2; ++axis) {
          if (!fit[axis]) continue;
          Vec2 d = n.rect->sizeDelta();
          d[axis] =
              n.preferred[axis] - p.rect->rect().size()[axis] * (n.rect->anchorMax()[axis] - n.rect->anchorMin()[axis]);
          n.rect->SetSizeDelta(d);
        }
      }
      const Rect rectBefore = n.rect->rect();
      const Affine2 toScreenBefore = n.rect->screenTransform();
      const Rect clipBefore = n.clip;
      n.rect->ApplyLayout(p.rect->rect(), p.rect->screenTransform());
      n.clip = n.mask ? p.clip.Intersect(n.rect->screenTransform().Bounds(n.rect->rect())) : p.clip;
      n.placedChanged = whole || !(n.rect->rect() == rectBefore) || !(n.rect->screenTransform() == toScreenBefore) ||
                        !(n.clip == clipBefore);
    }
    if (n.layout && (n.placedChanged || n.touched || n.childTouched))
      n.layout->Arrange(n.rect->rect(), children(int(i)));
  }
  // What the layout wrote is its own doing, not a change to react to next frame.
  for (Node& n : nodes) {
    n.transformVersion = n.transform->version();
    n.rectVersion = n.rect->version();
  }
}

void UISystem::Propagate(CanvasCache& c) {
  for (size_t i = 0; i < c.nodes.size(); ++i) {
    Node& n = c.nodes[i];
    float alpha = n.parent >= 0 ? c.nodes[size_t(n.parent)].alpha : 1;
    bool blocks = n.parent >= 0 ? c.nodes[size_t(n.parent)].blocks : true;
    if (n.group) {
      alpha = n.group->ignoreParentGroups() ? n.group->alpha() : alpha * n.group->alpha();
      blocks = (n.group->ignoreParentGroups() || blocks) && n.group->blocksRaycasts();
      n.groupVersion = n.group->version();
    }
    n.alpha = alpha;
    n.blocks = blocks;
    if (n.graphic) n.graphicVersion = n.graphic->version();
  }
}

// ---- drawing and touches -------------------------------------------------------------------

bool UISystem::Drawn(const Node& n, const Rect& screen) const {
  if (!n.graphic || n.alpha <= 0) return false;
  const Vec4 factor = n.graphic->tint() * Vec4(1, 1, 1, n.alpha);
  if (factor.w * n.graphic->color().w <= 0 && !n.text) return false;
  // Pictures wholly outside their mask are left out (labels may spill past their box).
  return n.text || n.clip == screen || n.clip.Overlaps(n.rect->screenTransform().Bounds(n.rect->rect()));
}

UISystem::Mapping UISystem::Map(const Node& n, Mapped& mapped) {
  const Vec4 factor = n.graphic->tint() * Vec4(1, 1, 1, n.alpha);
  const Affine2& m = n.rect->screenTransform();
  const Rect& rect = n.rect->rect();
  // The screen triangles are kept while the graphic, its rectangle, its screen map and its
  // colour factor are as when they were made (its triangles then are too).
  if (!fullRecompute && mapped.valid && mapped.graphicVersion == n.graphic->version() && mapped.rect == rect &&
      mapped.toScreen == m && mapped.factor == factor)
    return Mapping::Kept;
  ++counters_.mapped;
  const MeshData& mesh = n.graphic->Mesh(rect);
  const size_t count = mesh.vertices.size();
  mapped.vertices.resize(count);
  const UIVertex* src = mesh.vertices.data();
  UIVertex* dst = mapped.vertices.data();
  // One vertex read and written whole: written field by field, the compiler splits the loop
  // into one pass over the list per field.
  for (size_t k = 0; k < count; ++k) {
    const UIVertex in = src[k];
    const UIVertex out{m.Apply(in.position), in.uv, in.color * factor};
    std::memcpy(&dst[k], &out, sizeof out);
  }
  const bool sameRuns =
      mapped.valid && mapped.runs.size() == mesh.runs.size() &&
      std::equal(mesh.runs.begin(), mesh.runs.end(), mapped.runs.begin(),
                 [](const auto& x, const auto& y) { return x.texture == y.texture && x.vertexCount == y.vertexCount; });
  mapped.runs = mesh.runs;
  mapped.valid = true;
  mapped.graphicVersion = n.graphic->version();
  mapped.rect = rect;
  mapped.toScreen = m;
  mapped.factor = factor;
  return sameRuns ? Mapping::Remapped : Mapping::RemappedInOtherRuns;
}

void UISystem::BuildDraw(CanvasCache& c) {
  ++counters_.drawBuilds;
  const Rect screen{0, 0, c.screen.x, c.screen.y};
  // When the same graphics are drawn, with the same clips and as many triangles in the same
  // runs, the list keeps its commands: only the triangles that were mapped anew are written over
  // theirs. Anything else puts the list together again.
  c.mapped.resize(c.nodes.size());
  bool same = c.drawn && !fullRecompute;
  for (size_t i = 0; i < c.nodes.size(); ++i) {
    const Node& n = c.nodes[i];
    Mapped& mapped = c.mapped[i];
    const bool drawn = Drawn(n, screen);
    if (drawn != (mapped.drawnAt >= 0) || (drawn && !(n.clip == mapped.drawnClip))) same = false;
    if (!drawn) continue;
    const Mapping mapping = Map(n, mapped);
    if (mapping == Mapping::RemappedInOtherRuns) same = false;
    if (mapping == Mapping::Remapped && same)
      std::copy(mapped.vertices.begin(), mapped.vertices.end(), c.draw.vertices.begin() + mapped.drawnAt);
  }
  if (same) return;

  c.draw.Clear();
  for (size_t i = 0; i < c.nodes.size(); ++i) {
    const Node& n = c.nodes[i];
    Mapped& mapped = c.mapped[i];
    mapped.drawnAt = -1;
    if (!Drawn(n, screen)) continue;
    mapped.drawnAt = int64_t(c.draw.vertices.size());
    mapped.drawnClip = n.clip;
    size_t v = 0;
    for (const MeshData::Run& run : mapped.runs) {
      c.draw.Begin(run.texture, n.clip);
      c.draw.vertices.insert(c.draw.vertices.end(), mapped.vertices.begin() + std::ptrdiff_t(v),
                             mapped.vertices.begin() + std::ptrdiff_t(v + run.vertexCount));
      c.draw.commands.back().vertexCount += run.vertexCount;
      v += run.vertexCount;
    }
  }
  // Runs that ended up empty (a clip change with nothing drawn) are dropped.
  std::erase_if(c.draw.commands, [](const DrawCommand& d) { return d.vertexCount == 0; });
  c.drawn = true;
}

GameObject* UISystem::Raycast(Vec2 p) {
  Refresh();
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    auto& nodes = it->nodes;
    for (size_t i = nodes.size(); i-- > 0;) {
      const Node& n = nodes[i];
      if (!n.graphic || !n.graphic->raycastTarget() || !n.blocks) continue;
      if (!n.clip.Contains(p) || !n.rect->ContainsScreenPoint(p)) continue;
      return n.object;
    }
  }
  return nullptr;
}

}  // namespace engine::ui
