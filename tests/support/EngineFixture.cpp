/*
 * Builds and tears down the engine each test runs in: the data folder is created and announced
 * first, then the app is built on a headless backend and initialised; touches are queued on the
 * engine's input.
 */
#include "EngineFixture.h"

#include <atomic>
#include <random>
#include <string>

#include "engine/app/DataFolder.h"

namespace testing_support {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("korvel-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code given, a failed removal is ignored instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support

EngineTest::EngineTest() {
  engine::log::SetStderrLevel(engine::LogLevel::Warning);
  engine::app::SetDataFolder(data_.path());
  auto backend = std::make_unique<engine::HeadlessBackend>();
  // Taken before ownership moves to the app, so it is valid only while the app lives.
  backend_ = backend.get();
  app_ = std::make_unique<engine::App>(std::move(backend));
  app_->Init();
}

EngineTest::~EngineTest() { app_.reset(); }

void EngineTest::TouchDown(int finger, engine::Vec2 p) {
  engine().input().Push({engine::PointerAction::Down, finger, p});
}
void EngineTest::TouchMove(int finger, engine::Vec2 p) {
  engine().input().Push({engine::PointerAction::Move, finger, p});
}
void EngineTest::TouchUp(int finger, engine::Vec2 p) { engine().input().Push({engine::PointerAction::Up, finger, p}); }
