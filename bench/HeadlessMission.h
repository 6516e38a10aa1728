#pragma once
// A mission of the shipped content running headless in the real game scene, as
// `korvel --mission N --headless` plays it: the persistent root, the game scene without visuals,
// optionally the autopilot. For the benchmarks that time parts of a real frame.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "mission/GameController.h"
#include "scenes/Autopilot.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

namespace bench_support {

inline std::shared_ptr<const Korvel::Content> ShippedContent() {
  static const std::shared_ptr<const Korvel::Content> content = [] {
    auto c = std::make_shared<Korvel::Content>();
    const auto folder = std::filesystem::path(KORVEL_SOURCE_DIR) / "content";
    if (!Korvel::ContentLoader::LoadForGame(folder, *c)) {
      std::fprintf(stderr, "the shipped content in %s has problems\n", folder.string().c_str());
      std::exit(1);
    }
    return c;
  }();
  return content;
}

struct HeadlessMission {
  std::shared_ptr<const Korvel::Content> content = ShippedContent();
  std::unique_ptr<engine::App> app;

  // levelID counts from 0 (mission N is levelID N - 1).
  HeadlessMission(int levelID, uint64_t seed, bool autopilot) {
    engine::log::SetStderrLevel(engine::LogLevel::Error);
    engine::Engine::Options options;
    options.seed = seed;
    app = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>(), options);
    app->Init();
    engine::Engine& e = app->engine();
    Korvel::CreatePersistentRoot(e, content);
    Korvel::PreparePlayerRecord(*content);
    Korvel::RegisterGameScene(e, content, Korvel::GameSceneSettings{.visuals = false});
    std::string error;
    if (!Korvel::StartMission(e, *content, levelID, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    if (autopilot) {
      engine::GameObject& bot = e.CreateGameObject("Autopilot");
      bot.AddComponent<Korvel::Autopilot>();
      engine::DontDestroyOnLoad(bot);
    }
    // Until the game scene runs.
    app->RunUntil([] { return Korvel::GameController::instance() != nullptr; }, 10);
  }
  engine::Engine& engine() { return app->engine(); }
};

}  // namespace bench_support
