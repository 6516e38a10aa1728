#pragma once
// The first mission's tutorial, as the mission controller starts or switches it off. The tutorial
// steps come with the tutorial.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Korvel {

class UI_Tutorial : public engine::Component {
 public:
  UI_Tutorial() { wantsFrameCalls_ = false; }
  static UI_Tutorial* instance() { return instance_.Get(); }

  void StartTutorial(float delay) {
    started_ = true;
    startDelay_ = delay;
  }
  void DisableTutorial() {
    started_ = false;
    gameObject().SetActive(false);
  }
  bool Started() const { return started_; }
  float StartDelay() const { return startDelay_; }

  void Awake() override;

 private:
  static engine::Ref<UI_Tutorial> instance_;
  static const bool reset_;
  bool started_ = false;
  float startDelay_ = 0;
};

}  // namespace Korvel
