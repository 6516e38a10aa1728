/*
 * Runs a state machine over a shared controller: it keeps the current state, the time spent in it
 * and one value per parameter, and poses the tree from the state's clip. The setters only record
 * values; Tick reads them through ConditionsHold, and a transition that is taken goes through
 * Consume and then Enter. SetController, Play and OnEnable use Enter too. The transition code
 * looks names up without null checks, so it depends on SetController having validated the
 * controller, which Awake sees to for one passed to the constructor.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
const std::string kNoState;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  std::string error;
  if (controller && !controller->Validate(error)) {
    log::Error("Animator on \"", awoken_ ? gameObject().name() : std::string("?"), "\": bad controller: ", error);
    controller.reset();
  }
  controller_ = std::move(controller);
  // The old state pointed into the previous controller, which may be gone now. Before Awake no
  // state is entered, so Tick does nothing until then.
  state_ = nullptr;
  ResetParameters();
  if (awoken_ && controller_) Enter(controller_->DefaultState());
}

void Animator::Awake() {
  awoken_ = true;
  if (!controller_) return;
  // SetController resets the parameters, so values set before waking are saved here and put back
  // afterwards. They are put back only if the controller was accepted.
  const std::vector<char> before = values_;
  SetController(controller_);  // validates and enters the default state
  if (controller_ && before.size() == values_.size()) values_ = before;
}

void Animator::OnEnable() {
  AnimationSystem::Get().Add(*this);
  // False on the first enable, where Awake has already entered the default state; OnDisable sets
  // it for later ones.
  if (restartOnEnable_ && controller_) {
    ResetParameters();
    Enter(controller_->DefaultState());
  }
  restartOnEnable_ = false;
}

void Animator::OnDisable() { restartOnEnable_ = !keepStateOnDisable; }

void Animator::ResetParameters() {
  values_.clear();
  if (controller_)
    for (auto& p : controller_->parameters) values_.push_back(p.isTrigger ? 0 : char(p.defaultValue));
}

int Animator::ParameterIndex(const std::string& name, bool trigger, const char* what) const {
  if (controller_)
    for (size_t i = 0; i < controller_->parameters.size(); ++i) {
      const auto& p = controller_->parameters[i];
      if (p.name != name) continue;
      // A name of the wrong kind also ends in the warning and -1, so SetBool on a trigger changes
      // nothing.
      if (p.isTrigger == trigger) return int(i);
      break;
    }
  log::Warning("Animator on \"", awoken_ ? gameObject().name() : std::string("?"), "\": ", what, " \"", name,
               "\" does not exist");
  return -1;
}

void Animator::SetTrigger(const std::string& name) {
  int i = ParameterIndex(name, true, "trigger");
  if (i >= 0) values_[size_t(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = ParameterIndex(name, true, "trigger");
  if (i >= 0) values_[size_t(i)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = ParameterIndex(name, false, "boolean");
  if (i >= 0) values_[size_t(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
  int i = ParameterIndex(name, false, "boolean");
  return i >= 0 && values_[size_t(i)];
}

bool Animator::GetTrigger(const std::string& name) const {
  int i = ParameterIndex(name, true, "trigger");
  return i >= 0 && values_[size_t(i)];
}

bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->FindParameter(name); }

void Animator::Play(const std::string& stateName) {
  const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
  if (!s) {
    log::Warning("Animator on \"", awoken_ ? gameObject().name() : std::string("?"), "\": state \"", stateName,
                 "\" does not exist");
    return;
  }
  Enter(s);
}

const std::string& Animator::currentStateName() const { return state_ ? state_->name : kNoState; }

float Animator::normalizedTime() const {
  if (!state_ || state_->clip.duration <= 0) return 1;
  // time_ is not wrapped, so 3 seconds into a 2 second clip gives 1.5.
  return time_ / state_->clip.duration;
}

void Animator::Enter(const AnimatorState* state) {
  state_ = state;
  time_ = 0;
  finished_ = false;
  if (!state_) return;
  // Applies the first pose at once, so the tree does not show the old state until the next tick.
  // The event comes last, when a listener can already see the new state or call Play.
  state_->clip.Sample(transform(), 0);
  stateEntered(state_->name);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (auto& c : t.conditions) {
    const AnimatorParameter* p = controller_->FindParameter(c.parameter);
    // The pointer's distance from the start of the parameters is its index, which is also its
    // index in values_. A transition without conditions passes.
    bool v = values_[size_t(p - controller_->parameters.data())];
    if (c.kind == AnimatorCondition::Kind::IsFalse ? v : !v) return false;
  }
  return true;
}

void Animator::Consume(const AnimatorTransition& t) {
  for (auto& c : t.conditions)
    if (c.kind == AnimatorCondition::Kind::Trigger)
      values_[size_t(controller_->FindParameter(c.parameter) - controller_->parameters.data())] = 0;
}

bool Animator::TryTransitions(bool clipEnded) {
  // Pass 0 tries the transitions from any state, pass 1 those from the current state. At most one
  // is taken per call.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& t : controller_->transitions) {
      bool anyState = t.from.empty();
      if (anyState != (pass == 0)) continue;
      if (!anyState && t.from != state_->name) continue;
      if (anyState && t.to == state_->name) continue;
      if (t.atClipEnd && !clipEnded) continue;
      if (!ConditionsHold(t)) continue;
      // Consumed before entering, so a trigger that a stateEntered listener sets again is not
      // lost.
      Consume(t);
      Enter(controller_->FindState(t.to));
      return true;
    }
  return false;
}

void Animator::Tick(float dt) {
  if (!controller_ || !state_) return;
  TryTransitions(false);
  // A stateEntered listener may have replaced the controller and left no state.
  if (!state_) return;
  const AnimationClip& clip = state_->clip;
  float before = time_;
  time_ += dt * speed * state_->speed;
  bool cycleEnded = false;
  if (clip.loop) {
    // Compares whole cycles: in a 2 second clip, going from 3.9 to 4.1 moves the count from 1 to
    // 2, so a cycle has ended.
    cycleEnded = clip.duration > 0 && int(time_ / clip.duration) > int(before / clip.duration);
  } else if (time_ >= clip.duration && !finished_) {
    // finished_ makes animationFinished fire once per entry. It stays set, so a transition waiting
    // for the clip's end can still fire on a later tick when its conditions come to hold.
    finished_ = true;
    cycleEnded = true;
  }
  const AnimatorState* playing = state_;
  clip.Sample(transform(), clip.ClipTime(time_));
  if (cycleEnded && !clip.loop) animationFinished(playing->name);
  // A listener may have jumped elsewhere or switched the object off.
  if (state_ == playing && isActiveAndEnabled()) TryTransitions(clip.loop ? cycleEnded : finished_);
}

}  // namespace engine
