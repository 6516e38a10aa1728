#pragma once
// The pause screen: the pause button in the corner of the HUD, and the window it opens with
// resume, restart, settings (where the scene has a settings screen) and home. Pausing stops game time (time scale 0)
// and resuming starts it again (time scale 1, whatever it was before); what runs on real time (the screen fader, the
// scene loader) goes on. The Escape key (a phone's back button) presses the pause button while it is shown. The mission
// controller hides the pause button when the mission ends.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_Pause : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::GameObject> container;  // the pause window
  engine::Ref<engine::GameObject> homeBlock;  // takes every touch while the menu loads
  engine::Ref<engine::Animator> panelAnim;    // boolean "Open"
  engine::Ref<UI_Touch> pauseButton;
  engine::Ref<UI_Touch> homeButton;
  engine::Ref<UI_Touch> optionButton;  // opens the scene's settings screen over the window
  engine::Ref<UI_Touch> resumeButton;
  engine::Ref<UI_Touch> restartButton;  // starts the mission again from its beginning

  bool isPaused = false;
  bool loadingHome = false;

  // Shows or hides the pause button.
  void ActivePauseButton(bool active);
  bool PauseButtonActive() const;

  // The buttons' own steps, also for scripted presses.
  void TogglePause();
  void Resume();
  void Home();
  void OpenSettings();
  void RestartMission();

  void Start() override;
  void Update() override;

 private:
  bool pauseButtonActive_ = true;
  bool restarting_ = false;
};

}  // namespace Korvel
