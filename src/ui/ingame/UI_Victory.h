#pragma once
// The victory screen: the run's score against the mission's, its stars, and the credits it paid
// (score credits, first-completion bonus, three-star bonus and their total), each line counted
// up in turn. The continue button works from the moment the screen opens; the mission
// controller listens to ContinueEvent to leave the scene.
//
// Display sequence (game time): 0.5 s if any star was won → the score wipes in, its gauge and
// counter run for 1 s → each credit line in order: its delay, its wipe, its count ("+ 120") over
// its duration (the next line's delay starts at once; a first-completion line is skipped when
// the bonus was not paid, a hidden stars line still takes its delay) → 1 s → the continue
// button wipes in → 1 s → the line light.
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_LineLightAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_Stars.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_Victory : public engine::Component {
 public:
  enum class ScoreType { Score = 0, Stars = 1, Prime = 2, Total = 3 };

  struct ScoreDisplay {
    ScoreType scoreType = ScoreType::Score;
    engine::Ref<engine::GameObject> container;  // the line's object
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<UI_MaskAnim> maskAnim;
    float delay = 0;     // s before the line shows
    float duration = 1;  // s of its count
    int Score = 0;       // set when the screen opens
  };

  UI_Victory() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Animator> panelAnim;  // boolean "Open"
  engine::Ref<UI_Touch> continueButton;
  engine::Ref<UI_Stars> uiStars;
  engine::Ref<UI_LineLightAnim> lineAnim;
  std::vector<ScoreDisplay> scoreDisplays;
  engine::Ref<engine::ui::RectTransform> bgTransform;         // the window's background
  engine::Ref<engine::ui::RectTransform> containerTransform;  // the lines, sized by their layout
  // The lines' height the background was authored for: the background grows or shrinks by
  // what the lines' height differs from it.
  float referenceHeight = 1230;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<UI_MaskAnim> maskAnimScore;
  engine::Ref<engine::ui::Slider> scoreSlider;
  engine::Ref<UI_MaskAnim> maskAnimContinue;
  // The clear room over the window where the ship is shown holding after its race (the scene's
  // effects fly it there; the screen itself never moves it).
  engine::Ref<engine::ui::RectTransform> shipStage;

  int starsWin = 0;
  engine::Event<> ContinueEvent;

  // Opens the screen with this run's figures (the mission controller has booked them).
  void Display();
  bool Displayed() const { return displayed_; }
  // The line of that type (null when none is authored).
  ScoreDisplay* Line(ScoreType type);

  void Awake() override;
  void Start() override;

 private:
  engine::Process FitBackgroundProcess();
  engine::Process DisplayProcess();

  std::map<ScoreType, size_t> scores_;  // index into scoreDisplays
  bool primeShown_ = false;
  bool displayed_ = false;
};

}  // namespace Korvel
