#pragma once
// The first mission's hints: a touch hint (hold a finger to fire) and a swipe hint (slide to
// aim), each shown by the hint animation at its authored place on the screen.
//
//   StartTutorial(delay) → delay (game time) → for each hint: its own delay, then the animation
//   moved there and its trigger set → after the last one, tutorialDone (for the rest of the run:
//   a later first mission shows none). A run cut short by a scene change leaves it unset.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/process/Process.h"

namespace Korvel {

class UI_Tutorial : public engine::Component {
 public:
  enum class TutoName { Touch = 0, Swipe = 1 };
  struct Tuto {
    TutoName tutoName = TutoName::Touch;
    float tutoDelay = 0;
    engine::Ref<engine::Transform> tutoPos;
    TutoName _TutoName() const { return tutoName; }
    float TutoDelay() const { return tutoDelay; }
    engine::Transform* TutoPos() const { return tutoPos.Get(); }
  };

  UI_Tutorial() { wantsFrameCalls_ = false; }
  static UI_Tutorial* instance() { return instance_.Get(); }
  static bool tutorialDone;

  // Authored.
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Animator> tutoAnim;
  std::string tutoTouchTrigger = "Touch";
  std::string tutoSwipeTrigger = "Swipe";
  std::vector<Tuto> tutos;

  void StartTutorial(float delay);
  void DisableTutorial() { gameObject().SetActive(false); }

  void Awake() override;

 private:
  engine::Process HintProcess(float delay);

  static engine::Ref<UI_Tutorial> instance_;
  static const bool reset_;
};

}  // namespace Korvel
