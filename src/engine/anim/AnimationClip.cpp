/*
 * Turns keyed float curves into property changes on a tree of transforms, and reads such clips
 * from JSON. Elapsed time goes through ClipTime first, because Sample does not wrap or clamp the
 * time it is given. Sample resolves each track's path from the given root, evaluates the curve and
 * writes one component of one property. FromJson fills the same track list that Add builds in
 * code, matching property texts against a name table indexed by the enum.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/ColorTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The order must match AnimProperty: PropertyFromName casts an index here to the enum and
// PropertyName does the reverse, so a new property goes at the same place in both.
const char* const kPropertyNames[] = {
    "localPosition.x",
    "localPosition.y",
    "localPosition.z",
    "localEulerAngles.x",
    "localEulerAngles.y",
    "localEulerAngles.z",
    "localScale.x",
    "localScale.y",
    "localScale.z",
    "color.r",
    "color.g",
    "color.b",
    "color.a",
    "active",
};
constexpr int kPropertyCount = int(sizeof(kPropertyNames) / sizeof(kPropertyNames[0]));

// Index of a property's component within its group of consecutive enum values: LocalEulerZ (5)
// minus LocalEulerX (3) gives 2, the z element of the vector.
int Axis(AnimProperty p, AnimProperty first) { return int(p) - int(first); }

// With several colour targets on one object, the first in component order gets the colour.
ColorTarget* FindColorTarget(GameObject& object) {
  for (auto& c : object.components())
    if (auto* target = dynamic_cast<ColorTarget*>(c.get())) return target;
  return nullptr;
}

// Euler tracks of one target are gathered and set together: reading the angles back between
// single-axis writes could return an equivalent but different triple and corrupt the next axis.
struct EulerEdit {
  Transform* target;
  Vec3 angles;
};

}  // namespace

AnimationClip& AnimationClip::Add(std::string path, AnimProperty property, KeyedCurve curve) {
  tracks.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

float AnimationClip::ClipTime(float elapsed) const {
  if (duration <= 0) return 0;
  if (loop) {
    // fmod keeps the sign of elapsed, so a negative time needs one duration added: with a duration
    // of 2, -0.5 stays -0.5 and becomes 1.5. An elapsed time of exactly 2 wraps to 0, so a looping
    // clip does not show its end pose there.
    float t = std::fmod(elapsed, duration);
    return t < 0 ? t + duration : t;
  }
  return elapsed < 0 ? 0 : (elapsed > duration ? duration : elapsed);
}

Transform* AnimationClip::ResolvePath(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "/a/b" lead to the same object as "a/b".
    if (part.empty()) continue;
    Transform* next = nullptr;
    for (Transform* child : at->children())
      if (child->gameObject().name() == part) {
        // Among children of the same name the first one wins. If none matches, next stays null and
        // the walk ends with a null result.
        next = child;
        break;
      }
    at = next;
  }
  return at;
}

// The comparisons below pick a property group by its last enum value, so they rely on the groups'
// order in AnimProperty. Tracks apply in list order; when two drive the same component, the later
// one wins.
void AnimationClip::Sample(Transform& root, float clipTime) const {
  std::vector<EulerEdit> eulers;
  for (const AnimationTrack& track : tracks) {
    Transform* t = ResolvePath(root, track.path);
    if (!t) continue;
    float v = track.curve.Evaluate(clipTime);
    AnimProperty p = track.property;
    if (p <= AnimProperty::LocalPositionZ) {
      Vec3 pos = t->localPosition();
      pos[Axis(p, AnimProperty::LocalPositionX)] = v;
      t->SetLocalPosition(pos);
    } else if (p <= AnimProperty::LocalEulerZ) {
      EulerEdit* edit = nullptr;
      for (auto& e : eulers)
        if (e.target == t) edit = &e;
      // Starts from the current angles so that axes without a track keep their value. The pointer
      // is used only for this track, since a later emplace_back may move the elements.
      if (!edit) edit = &eulers.emplace_back(EulerEdit{t, t->localEulerAngles()});
      edit->angles[Axis(p, AnimProperty::LocalEulerX)] = v;
    } else if (p <= AnimProperty::LocalScaleZ) {
      Vec3 s = t->localScale();
      s[Axis(p, AnimProperty::LocalScaleX)] = v;
      t->SetLocalScale(s);
    } else if (p <= AnimProperty::ColorA) {
      if (ColorTarget* target = FindColorTarget(t->gameObject())) {
        Vec4 c = target->GetColor();
        c[Axis(p, AnimProperty::ColorR)] = v;
        target->SetColor(c);
      }
    } else {
      bool on = v >= 0.5f;
      // SetActive is called only on a change, not on every sample.
      if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
    }
  }
  for (auto& e : eulers) e.target->SetLocalEulerAngles(e.angles);
}

bool AnimationClip::PropertyFromName(std::string_view name, AnimProperty& out) {
  for (int i = 0; i < kPropertyCount; ++i)
    if (name == kPropertyNames[i]) {
      out = AnimProperty(i);
      return true;
    }
  return false;
}

const char* AnimationClip::PropertyName(AnimProperty property) {
  int i = int(property);
  return i >= 0 && i < kPropertyCount ? kPropertyNames[i] : "?";
}

// Reads into a local clip and moves it to out only at the end, so a failure leaves out as it was.
// Name, loop, tracks and a track's path may be absent and then keep their defaults; duration,
// property and keys are required.
bool AnimationClip::FromJson(const nlohmann::json& j, AnimationClip& out, std::string& error) {
  if (!j.is_object()) {
    error = "a clip must be an object";
    return false;
  }
  AnimationClip clip;
  if (j.contains("name")) {
    if (!j["name"].is_string()) {
      error = "clip \"name\" must be a text";
      return false;
    }
    clip.name = j["name"].get<std::string>();
  }
  if (!j.contains("duration") || !j["duration"].is_number() || j["duration"].get<float>() < 0) {
    error = "clip \"" + clip.name + "\" needs a \"duration\" of 0 or more seconds";
    return false;
  }
  clip.duration = j["duration"].get<float>();
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) {
      error = "clip \"" + clip.name + "\": \"loop\" must be true or false";
      return false;
    }
    clip.loop = j["loop"].get<bool>();
  }
  // Without "tracks" this is an empty list, and the clip is valid but drives nothing.
  const nlohmann::json& tracks = j.contains("tracks") ? j["tracks"] : nlohmann::json::array();
  if (!tracks.is_array()) {
    error = "clip \"" + clip.name + "\": \"tracks\" must be a list";
    return false;
  }
  for (size_t i = 0; i < tracks.size(); ++i) {
    const auto& t = tracks[i];
    std::string where = "clip \"" + clip.name + "\" track " + std::to_string(i);
    if (!t.is_object() || !t.contains("property") || !t["property"].is_string()) {
      error = where + " needs a \"property\" text";
      return false;
    }
    AnimationTrack track;
    std::string property = t["property"].get<std::string>();
    if (!PropertyFromName(property, track.property)) {
      error = where + ": unknown property \"" + property + "\"";
      return false;
    }
    if (t.contains("path")) {
      if (!t["path"].is_string()) {
        error = where + ": \"path\" must be a text";
        return false;
      }
      track.path = t["path"].get<std::string>();
    }
    std::string curveError;
    if (!t.contains("keys") || !KeyedCurve::FromJson(t["keys"], track.curve, curveError)) {
      error = where + ": " + (t.contains("keys") ? curveError : "needs \"keys\"");
      return false;
    }
    clip.tracks.push_back(std::move(track));
  }
  out = std::move(clip);
  return true;
}

}  // namespace engine
