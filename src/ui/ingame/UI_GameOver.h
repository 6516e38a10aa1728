#pragma once
// The game-over screen: restart the mission from its beginning, or continue from the last
// checkpoint reached (after a rewarded advert, or straight away in the premium edition). The
// continue part is offered only once a checkpoint was reached and a continue is possible; the
// window otherwise shrinks to its restart part. Both choices set the progress to resume from
// and raise their event; the mission controller reloads the game scene on either.
//
// Display sequence (game time): with the offer: 0.25 s → the continue part wipes in and its
// gauge fills to the checkpoints reached over 1 s → 1 s; without it: 0.25 s. Then the restart
// part wipes in ("0 / N": a restart begins at checkpoint 0) → 1 s → the line light and the
// overlay with the home button.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class WaveController;

class UI_GameOver : public engine::Component {
 public:
  UI_GameOver() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Image> continueImage;
  const engine::ui::Sprite* playSprite = nullptr;  // the continue button's picture in the premium edition
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Animator> panelAnim;      // boolean "Open"
  engine::Ref<engine::GameObject> adContainer;  // the continue part of the window
  engine::Ref<engine::GameObject> separator;
  engine::Ref<UI_Touch> restartButton;
  engine::Ref<UI_Touch> continueButton;
  engine::Ref<engine::ui::Slider> restartSlider;
  engine::Ref<engine::ui::Slider> continueSlider;
  engine::Ref<engine::ui::Text> checkpointRestartText;
  engine::Ref<engine::ui::Text> checkpointContinueText;
  engine::Ref<UI_MaskAnim> maskAnimAd;
  engine::Ref<UI_MaskAnim> maskAnimContinue;
  engine::Ref<UI_LineLightAnim> lineAnim;
  engine::Ref<engine::ui::RectTransform> bgTransform;
  // How the window shrinks to its restart part when no continue is offered (layout units of
  // the authored window): its size offset, and how far it moves up.
  engine::Vec2 restartOnlySize{0, -475};
  float restartOnlyRise = 237;

  engine::Ref<WaveController> waveController;  // taken from the mission controller
  bool playerDecided = false;                  // restart chosen

  engine::Event<> ContinueEvent;
  engine::Event<> RestartEvent;
  // True once the player chose to continue, false after a restart (read by the mission
  // controller's usage statistics; written only here).
  bool PlayerContinue = false;

  void Display();
  bool Displayed() const { return displayed_; }
  // Whether a continue is possible at all: the premium edition, or a rewarded video ready.
  static bool CanContinue();
  // The touches' own steps, also for scripted choices.
  void Continue();
  void Restart();

  void Start() override;

 private:
  engine::Process DisplayProcess();
  static bool Premium();
  bool displayed_ = false;
};

}  // namespace Korvel
