#pragma once
// Starts of the game on one data folder, each in an engine of its own (as a player's restart is):
// the persistent root from the shipped content and the player's records loaded from the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "persistence/DataManager.h"
#include "scenes/PersistentRoot.h"

namespace economy_test {

using test_support::ShippedContent;

class RestartTest : public ::testing::Test {
 protected:
  RestartTest() { engine::log::SetStderrLevel(engine::LogLevel::Warning); }
  ~RestartTest() override { app_.reset(); }

  // A new start: the previous engine is gone; the root is made and the records are loaded.
  void Start() {
    app_.reset();
    engine::app::SetDataFolder(folder_.path());
    app_ = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
    app_->Init();
    Korvel::CreatePersistentRoot(app_->engine(), ShippedContent());
    app_->RunFrames(1);
    Korvel::LoadPlayerRecords();
  }
  void Save() { ASSERT_TRUE(Korvel::DataManager::instance()->SaveData()); }

  std::string FileBytes(const char* name) const {
    std::ifstream in(folder_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Both record files, as stored.
  std::string StoredRecords() const { return FileBytes("GameData.gd") + "|" + FileBytes("Shop.data"); }

  engine::Engine& engine() { return app_->engine(); }
  void RunFrames(int frames) { app_->RunFrames(frames); }
  void RunSeconds(double seconds) { app_->RunSeconds(seconds); }
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return app_->RunUntil(condition, timeoutSeconds);
  }
  static Korvel::ShopUData& Shop() { return *Korvel::ShopUData::current; }
  static Korvel::PlayerData& Player() { return Korvel::PlayerData::current; }

  engine::log::Capture log;

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<engine::App> app_;
};

}  // namespace economy_test
