#pragma once
// Animator: plays an AnimatorController on its object's tree. Scripts set its triggers and
// booleans; the AnimationSystem advances it once a frame after Update (and after processes), so
// a trigger set in Update changes the state in the same frame.
//
// Each tick: transitions on conditions are tried, the state's clip advances by
// frame time × speed × state speed and is applied, then transitions are tried again (those that
// wait for the clip's end can now fire). A trigger stays set until a transition consumes it or
// ResetTrigger clears it. Parameters that the controller does not have are refused with a
// warning naming the object and the parameter.
//
// Parameters set before the object awakes (a screen opened while its scene is still being built)
// are kept when it awakes.
//
// Switching the object off and on again starts over from the default state with the
// parameters' default values, unless keepStateOnDisable.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Animator : public Component {
 public:
  Animator() { wantsFrameCalls_ = false; }
  // The parameters exist at once: a panel's animator is often set before its object first wakes.
  explicit Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
    controller_ = std::move(controller);
    ResetParameters();
  }

  // An invalid controller is refused with an error; the animator then has none.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  bool GetTrigger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state at once (no transition); an unknown state is refused with a warning.
  void Play(const std::string& stateName);

  const std::string& currentStateName() const;
  bool IsInState(const std::string& name) const { return state_ && state_->name == name; }
  float stateTime() const { return time_; }
  // Time in the state ÷ clip duration (beyond 1 once a clip has ended or looped).
  float normalizedTime() const;

  float speed = 1;
  bool useUnscaledTime = false;  // interface animations that must run while the game is paused
  bool keepStateOnDisable = false;

  // Raised with the state's name when a state is entered and when its (non-looping) clip ends.
  Event<const std::string&> stateEntered;
  Event<const std::string&> animationFinished;

  void Tick(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  int ParameterIndex(const std::string& name, bool trigger, const char* what) const;
  void ResetParameters();
  void Enter(const AnimatorState* state);
  bool TryTransitions(bool clipEnded);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<char> values_;  // one per controller parameter
  const AnimatorState* state_ = nullptr;
  float time_ = 0;
  bool finished_ = false;
  bool awoken_ = false;
  bool restartOnEnable_ = false;
  bool listed_ = false;  // in the AnimationSystem's list
};

}  // namespace engine
