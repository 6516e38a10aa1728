#pragma once
// A fresh headless engine per test, with its own temporary data folder.
//   TEST_F(EngineTest, Something) { auto& obj = engine().CreateGameObject("x"); RunFrames(3); ... }
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/log/Log.h"

namespace testing_support {

// A temporary folder removed when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::App& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }
  engine::HeadlessBackend& backend() { return *backend_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }

  void RunFrames(int frames) { app_->RunFrames(frames); }
  void RunSeconds(double seconds) { app_->RunSeconds(seconds); }
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return app_->RunUntil(condition, timeoutSeconds);
  }

  // Scripted touches, through the same input path a window feeds (applied at the next frame).
  void TouchDown(int finger, engine::Vec2 position);
  void TouchMove(int finger, engine::Vec2 position);
  void TouchUp(int finger, engine::Vec2 position);

  engine::log::Capture log;

 private:
  testing_support::TempFolder data_;
  engine::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<engine::App> app_;
};
