#pragma once
// The menu scene on the real persistent root, with the player's records in a data folder of its
// own and an engine per start (as a player's restart is), driven by touches. Shape the records
// after Start() and before OpenMenu().
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "TouchSupport.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/ShopUData.h"
#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "persistence/DataManager.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"
#include "ui/menus/UI_MainMenu.h"

namespace menu_test {

class MenuScreensTest : public ::testing::Test {
 protected:
  MenuScreensTest() { engine::log::SetStderrLevel(engine::LogLevel::Warning); }
  ~MenuScreensTest() override { app_.reset(); }

  // A new start on the same data folder: the previous engine is gone, the records are loaded.
  void Start() {
    app_.reset();
    engine::app::SetDataFolder(folder_.path());
    app_ = std::make_unique<engine::App>(std::make_unique<engine::HeadlessBackend>());
    app_->Init();
    content = test_support::ShippedContent();
    Korvel::CreatePersistentRoot(engine(), content, withSounds ? &Sounds() : nullptr);
    Korvel::RegisterGameScene(engine(), content, Korvel::GameSceneSettings{.visuals = false});
    RunFrames(1);
    Korvel::LoadPlayerRecords();
  }
  void OpenMenu() {
    engine().LoadScene(Korvel::SceneReferences::MenuScene);
    RunFrames(3);
    ASSERT_TRUE(Korvel::UI_MainMenu::Instance());
  }
  void Save() { ASSERT_TRUE(Korvel::DataManager::instance()->SaveData()); }
  // Both record files, as stored.
  std::string StoredRecords() const { return FileBytes("GameData.gd") + "|" + FileBytes("Shop.data"); }

  Korvel::UI_MainMenu& Menu() { return *Korvel::UI_MainMenu::Instance(); }
  static Korvel::PlayerData& Player() { return Korvel::PlayerData::current; }
  static Korvel::ShopUData& Shop() { return *Korvel::ShopUData::current; }

  bool Tap(const engine::GameObject& widget) {
    return test_support::Tap(engine(), widget, [this] { RunFrames(1); });
  }
  template <class T>
  bool Tap(const engine::Ref<T>& control) {
    EXPECT_TRUE(control) << "no such control";
    return control && Tap(control->gameObject());
  }
  static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& part) {
    return part && Shown(&part->gameObject());
  }
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return Shown(object.Get()); }

  engine::Engine& engine() { return app_->engine(); }
  void RunFrames(int frames) { app_->RunFrames(frames); }
  void RunSeconds(double seconds) { app_->RunSeconds(seconds); }
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return app_->RunUntil(condition, timeoutSeconds);
  }

  // The shipped sounds, made once per test program (without them every sound request is only
  // counted when the manager would play it: see SoundManager).
  static const engine::SoundBank& Sounds() {
    static const engine::SoundBank* bank = [] {
      auto* made = new engine::SoundBank;
      made->Load(std::filesystem::path(KORVEL_SOURCE_DIR) / "content" / "sounds.json");
      return made;
    }();
    return *bank;
  }

  bool withSounds = false;  // set before Start()
  std::shared_ptr<const Korvel::Content> content;
  engine::log::Capture log;

 private:
  std::string FileBytes(const char* name) const {
    std::ifstream in(folder_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing_support::TempFolder folder_;
  std::unique_ptr<engine::App> app_;
};

}  // namespace menu_test
