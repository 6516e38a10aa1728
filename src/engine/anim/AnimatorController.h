#pragma once
// The authored description of an animator: its parameters (triggers and booleans), its states
// (each plays one clip) and the transitions between them. One controller is shared, read-only,
// by every Animator that uses it; the run-time values live in the Animator.
//
// Transitions are tried in the order they were added, those from any state first. A transition
// is taken when all its conditions hold and, if it waits for the clip's end, the current clip has
// played to its end (a looping clip: a cycle has just ended). The triggers it tested are consumed.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorParameter {
  std::string name;
  bool isTrigger = false;
  bool defaultValue = false;  // booleans only
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
};

struct AnimatorCondition {
  enum class Kind { Trigger, IsTrue, IsFalse };
  std::string parameter;
  Kind kind = Kind::Trigger;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never to the state it is already in)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool atClipEnd = false;
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  // Builder shorthands for scene code.
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddState(std::string name, AnimationClip clip, float speed = 1);
  AnimatorController& AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                    bool atClipEnd = false);

  const AnimatorState* FindState(const std::string& name) const;
  const AnimatorParameter* FindParameter(const std::string& name) const;
  const AnimatorState* DefaultState() const;

  // Every transition names known states and parameters of the right kind. On the first fault
  // returns false and says what is wrong in `error`.
  bool Validate(std::string& error) const;
};

inline AnimatorCondition OnTrigger(std::string name) { return {std::move(name), AnimatorCondition::Kind::Trigger}; }
inline AnimatorCondition IfTrue(std::string name) { return {std::move(name), AnimatorCondition::Kind::IsTrue}; }
inline AnimatorCondition IfFalse(std::string name) { return {std::move(name), AnimatorCondition::Kind::IsFalse}; }

}  // namespace engine
