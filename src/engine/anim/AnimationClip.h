#pragma once
// An animation clip: keyed float tracks that drive properties of an object tree.
//
// A track names its target by a path relative to the object that plays the clip ("" is that
// object itself, "Turret/Barrel" its child Turret's child Barrel) and one property of it. Curves
// are sampled at clip time: wrapped when the clip loops, held at the end when it does not.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/KeyedCurve.h"

namespace engine {

class Transform;

enum class AnimProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,  // degrees
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,  // through the target's ColorTarget (renderer or widget)
  Active,  // the object's own active flag: on at 0.5 and above
};

struct AnimationTrack {
  std::string path;
  AnimProperty property = AnimProperty::LocalPositionX;
  KeyedCurve curve;
};

class AnimationClip {
 public:
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  AnimationClip() = default;
  AnimationClip(std::string clipName, float clipDuration, bool looping = false)
      : name(std::move(clipName)), duration(clipDuration), loop(looping) {}
  AnimationClip& Add(std::string path, AnimProperty property, KeyedCurve curve);

  // Maps time since the clip started to time inside it (wrapped or held).
  float ClipTime(float elapsed) const;
  // Applies every track at this clip time to the tree under root. Tracks whose target is missing
  // are skipped (the tree may have lost a child); colour tracks on an object without a colour
  // target likewise.
  void Sample(Transform& root, float clipTime) const;

  // "a/b/c" walked one direct child at a time by object name; "" is root itself.
  static Transform* ResolvePath(Transform& root, std::string_view path);

  // Property names as authored: "localPosition.x", "localEulerAngles.y", "localScale.z",
  // "color.r" ... "color.a", "active".
  static bool PropertyFromName(std::string_view name, AnimProperty& out);
  static const char* PropertyName(AnimProperty property);

  // Catalog form: {"name", "duration", "loop", "tracks": [{"path", "property", "keys"}]}, keys in
  // the keyed curve's form. On a malformed value returns false and says why in `error`.
  static bool FromJson(const nlohmann::json& j, AnimationClip& out, std::string& error);
};

}  // namespace engine
