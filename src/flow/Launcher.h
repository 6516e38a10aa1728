#pragma once
// The launcher scene's conductor: the splash screen, then the persistent root, the player's
// records and the first scene.
//
//   splash shown → splashScreenDuration / 2 → the persistent root created from its template (its
//   managers register; the settings file is read) → splashScreenDuration / 2 → LaunchGame:
//   records loaded once, achievement tracking started, the progress keepers created, then the
//   scene loader (in launcher mode) takes the player to "Menu", or on the very first start
//   straight into mission 1 in "Game".
//
// All waits are in game time. In a gated build the splash process ends after the persistent
// root is made and shows the access gate instead, which calls LaunchGame once the password is
// right.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/process/Process.h"

namespace Korvel {

class Launcher : public engine::Component {
 public:
  Launcher() { wantsFrameCalls_ = false; }
  static Launcher* Instance() { return instance_.Get(); }

  static constexpr int kTargetFrameRate = 60;

  // Raised on the very first start, before the game scene is asked for: the assembly selects the
  // catalog's first mission on it (the level manager sits on a floor above this one).
  engine::Event<> FirstLaunchEvent;
  // The data-privacy prompt's hook: raised once on the very first start. The usage-statistics
  // manager subscribes to it and shows its window after the first scene has loaded.
  static inline engine::Event<> OnRequirePromptPrivacyData;

  // Authored.
  engine::Template globalObjectsTemplate;  // the persistent root with its managers
  engine::Template levelProgress;          // the mission's progress keeper
  engine::Template expeditionProgress;     // the expedition's progress keeper
  engine::Ref<engine::GameObject> splashScreenContainer;
  float splashScreenDuration = 2;
  engine::Ref<engine::GameObject> accessGate;  // set in a gated build: shown when the splash ends

  // The launch step, once per run (a second call is refused with a warning).
  void LaunchGame();
  bool launched() const { return launched_; }

  void Awake() override;
  void Start() override;

 private:
  engine::Process SplashProcess();

  bool launched_ = false;
  static engine::Ref<Launcher> instance_;
  static const bool reset_;
};

}  // namespace Korvel
