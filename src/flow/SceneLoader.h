#pragma once
// Every change of scene goes through here: a loading screen (or, leaving the launcher, the
// launcher panel) with a progress bar, a tip and a background picture, the next scene loaded in
// the background with its activation held back, and the hand-over behind a fade.
//
// Loading sequence (real time throughout, so a paused game never stalls it):
//   wait `delay` → show the panel, fade in from black, bar at 0, 0.5 s → load in the background,
//   the bar follows the progress → at 0.9: full bar for 1 s, fade to black 0.5 s, fade in 1 s
//   and let the scene activate → the new scene is in: hide the panel.
// A request made while a load is under way is dropped, not queued. The background picture
// changes in turn with every scene that starts.
//
// The loader sits on the persistent root. Its operations are class-wide; without a loader
// (tests of a single scene, tools) a request changes the scene at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "ui/toolkit/UI_Tips.h"

namespace Korvel {

class SceneLoader : public engine::Component {
 public:
  SceneLoader() { wantsFrameCalls_ = false; }
  static SceneLoader* instance() { return instance_.Get(); }

  // True from an accepted LoadScene until the new scene has been built.
  static bool IsLoadingScene() { return isLoadingScene_; }
  // Raised once, when the first scene after the launcher has finished loading.
  static inline engine::Event<> OnLaunchGame;
  static inline int backgroundId = 0;

  // Authored.
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> launcherPanel;
  engine::Ref<UI_Tips> uiTips;
  engine::Ref<engine::ui::Image> progressImage;  // filled 0..1
  engine::Ref<engine::ui::Image> backgroundImage;
  std::vector<const engine::ui::Sprite*> backgroundSprites;
  bool isLauncher = false;  // the next load leaves the launcher

  // Loads the scene after `delay` s of real time. False when a load is already under way (the
  // request is dropped) or no scene has that name (logged as an error).
  static bool LoadScene(const std::string& scene, float delay = 0);
  void LauncherMode() { isLauncher = true; }

  void Awake() override;
  void Start() override;

 private:
  engine::Process LoadProcess(std::string scene, float delay);
  void SceneStart();
  void SetProgress(float fill);
  static void Show(const engine::Ref<engine::GameObject>& object, bool on);

  static inline bool isLoadingScene_ = false;
  static engine::Ref<SceneLoader> instance_;
  static const bool reset_;
};

}  // namespace Korvel
