/*
 * Builds, searches and checks the description of a state machine. The Add methods append to plain
 * lists and return the controller, so calls can be chained. They check nothing, so a transition
 * may name a state that is added later. Validate tests the finished whole with the same name
 * lookups the Animator uses while running.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters.push_back({std::move(name), true, false});
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  parameters.push_back({std::move(name), false, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClip clip, float speed) {
  states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions, bool atClipEnd) {
  transitions.push_back({std::move(from), std::move(to), std::move(conditions), atClipEnd});
  return *this;
}

// The result points into the states list, so adding a state afterwards may invalidate it. With
// duplicate names the first is found.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
  // A default that is named but unknown gives null rather than the first state, which lets
  // Validate report it.
  if (!defaultState.empty()) return FindState(defaultState);
  return states.empty() ? nullptr : &states.front();
}

bool AnimatorController::Validate(std::string& error) const {
  if (states.empty()) {
    error = "the controller has no state";
    return false;
  }
  if (!DefaultState()) {
    error = "default state \"" + defaultState + "\" does not exist";
    return false;
  }
  for (size_t i = 0; i < transitions.size(); ++i) {
    const auto& t = transitions[i];
    std::string where =
        "transition " + std::to_string(i) + " (" + (t.from.empty() ? "any" : t.from) + " -> " + t.to + ")";
    if (!t.from.empty() && !FindState(t.from)) {
      error = where + ": no state \"" + t.from + "\"";
      return false;
    }
    if (!FindState(t.to)) {
      error = where + ": no state \"" + t.to + "\"";
      return false;
    }
    for (auto& c : t.conditions) {
      const AnimatorParameter* p = FindParameter(c.parameter);
      if (!p) {
        error = where + ": no parameter \"" + c.parameter + "\"";
        return false;
      }
      // The two sides must agree: IfTrue on a trigger compares true with false and is refused, as
      // is OnTrigger on a boolean.
      if (p->isTrigger != (c.kind == AnimatorCondition::Kind::Trigger)) {
        error = where + ": \"" + c.parameter + "\" is " + (p->isTrigger ? "a trigger" : "a boolean");
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine
