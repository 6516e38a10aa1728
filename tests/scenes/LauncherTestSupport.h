#pragma once
// Starts of the real game as a player's start is (the launcher scene first), each in an engine of
// its own on one data folder, so a test can start, play, quit and start again. Headless, without
// visuals or sound, on the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "core/SceneReferences.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "flow/SceneLoader.h"
#include "scenes/LauncherScene.h"

namespace launcher_test {

using test_support::ShippedContent;

class GameStartsTest : public ::testing::Test {
 protected:
  GameStartsTest() { engine::log::SetStderrLevel(engine::LogLevel::Warning); }
  ~GameStartsTest() override { app_.reset(); }

  // A new start: the previous engine (if any) is gone, the launcher scene is asked for.
  void Start(Korvel::LauncherSceneSettings settings = {.visuals = false},
             std::shared_ptr<const Korvel::Content> content = ShippedContent()) {
    app_.reset();
    engine::app::SetDataFolder(folder_.path());
    app_ = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
    app_->Init();
    scenes.clear();
    sceneTimes.clear();
    engine().sceneLoaded.Subscribe([this](const std::string& name) {
      scenes.push_back(name);
      sceneTimes.push_back(engine().time().time);
    });
    Korvel::RegisterGameScenes(engine(), content, settings);
    engine().LoadScene(Korvel::SceneReferences::LauncherScene);
  }
  // As a closed window: the application's quit reaches every component.
  void Quit() { app_->NotifyQuit(); }

  engine::App& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }
  const std::filesystem::path& dataDir() const { return folder_.path(); }
  std::string Scene() { return engine().activeScene().name(); }
  void RunFrames(int frames) { app_->RunFrames(frames); }
  bool RunUntil(const std::function<bool()>& condition, double seconds) { return app_->RunUntil(condition, seconds); }
  // Until the scene has loaded and the loader is done with it.
  bool RunUntilIn(const char* scene, double seconds = 20) {
    return RunUntil([&] { return Scene() == scene && !Korvel::SceneLoader::IsLoadingScene(); }, seconds);
  }

  std::vector<std::string> scenes;
  std::vector<double> sceneTimes;  // game time at each load
  engine::log::Capture log;

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<engine::App> app_;
};

}  // namespace launcher_test
