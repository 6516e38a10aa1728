#pragma once
// Offscreen pictures of the game's screens against stored references (tests/ui/ingame/data).
//
// The game scene runs in an offscreen desktop app (SDL's offscreen driver: EGL + Mesa, no
// display) at a phone's size. A scenario steps frames and sets the scene up; once the moment to
// show is there it freezes game time (time scale 0), so the picture taken a little later shows
// exactly that moment whatever the frame the shot lands on. The shot is box-filtered 2 × 2 down
// so the stored file stays small and single-pixel edge differences between Mesa builds are
// forgiven, then compared by mean error and by the share of pixels that are visibly off.
//
// To store new references after a deliberate change of the look:
//   KORVEL_UPDATE_REFERENCE=1 build/dev/tests/tests_ui_ingame --gtest_filter=*Golden*
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"

namespace hud_golden {

// Why a test skips when no EGL context can be made here.
extern const char* const kNoEgl;

// The window's size in pixels: a phone's by default; 1080 × 2340 is a tall phone's full resolution.
struct ScreenSize {
  int width = 390;
  int height = 844;
};

// The phone-sized offscreen game: the persistent root, the player record and the game scene
// (without 3D visuals: the pictures are of the interface). `shotAt` is when the picture is taken
// (seconds of frames since start).
class OffscreenGame {
 public:
  // `visuals`: the game scene with its 3D looks (the ship, its turrets, the backdrop).
  OffscreenGame(const std::string& shotPath, double shotAt, bool visuals = false, ScreenSize size = {});
  ~OffscreenGame();
  // False when no EGL context could be made (the test should skip); a context that opened but
  // whose renderer failed is a test failure.
  bool Started() const { return app_ != nullptr; }
  bool NoContext() const { return noContext_; }
  engine::App& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }

  // Steps frames until the condition holds (false after `timeout` seconds of frames).
  bool RunUntil(const std::function<bool()>& condition, double timeout);
  // Freezes game time, then runs until the picture is written; false if it was not.
  bool FreezeAndShoot();

 private:
  std::unique_ptr<engine::App> app_;
  bool noContext_ = false;
};

// Compares the shot (box-filtered by 2) with the reference `name` in tests/ui/ingame/data,
// adding test failures and keeping the picture drawn in the temporary folder when it drifted.
void ExpectMatchesReference(const std::string& shotPath, const std::string& name, ScreenSize size = {});

}  // namespace hud_golden
