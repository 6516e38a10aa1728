// Layout and draw-list build for a screen of 400 widgets (a mission map: 100 entries of a
// panel, an icon, a fill gauge and a label), and the interface's part of a frame of the real
// mission HUD while the autopilot plays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessMission.h"
#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct MapScreen {
  std::unique_ptr<App> app;
  RectTransform* content = nullptr;
  std::vector<RectTransform*> widgets;

  MapScreen() {
    log::SetStderrLevel(LogLevel::Error);
    app = std::make_unique<App>(std::make_unique<HeadlessBackend>());
    app->Init();
    Engine& e = app->engine();
    GameObject& canvas = e.CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& c = e.CreateGameObject("Content", &canvas.transform());
    content = &c.AddComponent<RectTransform>();
    content->Stretch();
    auto add = [&](Transform& parent, const char* name, Vec2 pos, Vec2 size) -> GameObject& {
      GameObject& go = e.CreateGameObject(name, &parent);
      auto& r = go.AddComponent<RectTransform>();
      r.SetAnchoredPosition(pos);
      r.SetSizeDelta(size);
      widgets.push_back(&r);
      return go;
    };
    for (int i = 0; i < 100; ++i) {
      Vec2 pos(float(i % 5) * 200 - 400, float(i / 5) * 90 - 900);
      GameObject& panel = add(c.transform(), "Entry", pos, {180, 80});
      auto& bg = panel.AddComponent<Image>();
      bg.SetSprite("Panel");
      bg.SetType(Image::Type::Sliced);
      add(panel.transform(), "Icon", {-60, 0}, {50, 50}).AddComponent<Image>().SetSprite("Star");
      auto& gauge = add(panel.transform(), "Gauge", {30, -25}, {100, 10}).AddComponent<Image>();
      gauge.SetType(Image::Type::Filled);
      gauge.SetFillMethod(Image::FillMethod::Horizontal);
      gauge.SetFillAmount(float(i % 10) / 10);
      auto& label = add(panel.transform(), "Label", {30, 10}, {110, 40}).AddComponent<Text>();
      label.SetText("Mission " + std::to_string(i + 1));
      label.SetFontSize(24);
    }
    app->RunFrames(2);
  }
};

void BM_NothingMoved(benchmark::State& state) {
  MapScreen s;
  UISystem& ui = UISystem::Get();
  for (auto _ : state) {
    ui.UpdateLayout();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
  state.counters["widgets"] = double(s.widgets.size());
}
BENCHMARK(BM_NothingMoved)->Unit(benchmark::kMicrosecond);

// The whole map scrolls: one parent moves, every widget lands somewhere else.
void BM_EverythingMovedByScrolling(benchmark::State& state) {
  MapScreen s;
  UISystem& ui = UISystem::Get();
  float y = 0;
  for (auto _ : state) {
    y = y > 500 ? 0 : y + 1;
    s.content->SetAnchoredPosition({0, y});
    ui.UpdateLayout();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
}
BENCHMARK(BM_EverythingMovedByScrolling)->Unit(benchmark::kMicrosecond);

// Every widget moves on its own (as when each animates).
void BM_EveryWidgetMoved(benchmark::State& state) {
  MapScreen s;
  UISystem& ui = UISystem::Get();
  float d = 0;
  for (auto _ : state) {
    d = d > 10 ? 0 : d + 0.5f;
    for (RectTransform* r : s.widgets) r->SetAnchoredPosition(r->anchoredPosition() + Vec2(d > 5 ? -0.5f : 0.5f, 0));
    ui.UpdateLayout();
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
}
BENCHMARK(BM_EveryWidgetMoved)->Unit(benchmark::kMicrosecond);

// Mission 5 as the autopilot plays it from its countdown on, one frame an iteration: the time is
// the interface system's own turns of the frame (layout, touches, draw list); frame_us is the
// whole headless frame, layouts and draw_builds how often they ran per frame.
void BM_MissionHudFrame(benchmark::State& state) {
  bench_support::HeadlessMission mission(4, 1, true);
  const UISystem::Counters& counters = UISystem::Get().counters();
  const UISystem::Counters start = counters;
  double frameSeconds = 0;
  for (auto _ : state) {
    const double before = counters.frameSeconds;
    const auto t0 = std::chrono::steady_clock::now();
    mission.app->Tick();
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(counters.frameSeconds - before);
  }
  const double frames = double(state.iterations());
  state.counters["frame_us"] = frameSeconds / frames * 1e6;
  state.counters["layouts"] = double(counters.layouts - start.layouts) / frames;
  state.counters["draw_builds"] = double(counters.drawBuilds - start.drawBuilds) / frames;
}
BENCHMARK(BM_MissionHudFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
