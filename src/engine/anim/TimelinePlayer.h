#pragma once
// TimelinePlayer: plays a cut scene, a set of clips placed on one time line, on its object's
// tree. Each track starts its clip at its start time; before it the track does nothing, after
// its clip's end it holds the last values (a looping clip keeps looping).
//
// Play starts from the beginning (or resumes after Pause); at the end the player stops (time
// back to 0, the last values stay applied), holds the last frame while still playing (Hold) or
// starts over (Loop). Advanced by the AnimationSystem in game time, or in real time with
// useUnscaledTime.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct TimelineTrack {
  float start = 0;
  AnimationClip clip;
};

class TimelinePlayer : public Component {
 public:
  enum class WrapMode { None, Hold, Loop };
  enum class PlayState { Stopped, Playing, Paused };

  TimelinePlayer() { wantsFrameCalls_ = false; }

  std::vector<TimelineTrack> tracks;
  WrapMode wrapMode = WrapMode::None;
  bool playOnAwake = false;
  bool useUnscaledTime = false;

  TimelinePlayer& AddTrack(float start, AnimationClip clip);

  // The set duration, or else the end of the last track.
  double duration() const;
  void SetDuration(double seconds) { duration_ = seconds; }
  double time() const { return time_; }
  // Moves the play head and applies the tracks there.
  void SetTime(double seconds);

  void Play();
  void Pause();
  void Stop();
  PlayState state() const { return state_; }
  bool isPlaying() const { return state_ == PlayState::Playing; }

  Event<> played;
  Event<> paused;
  Event<> stopped;

  // Applies every track at the current time.
  void Evaluate();
  void Tick(float dt);

  void Start() override;
  // A switched-off player keeps its place and goes on when switched on again.
  void OnEnable() override;

 private:
  friend class AnimationSystem;
  double duration_ = -1;
  double time_ = 0;
  PlayState state_ = PlayState::Stopped;
  bool listed_ = false;
};

}  // namespace engine
