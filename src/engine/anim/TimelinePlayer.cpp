/*
 * Moves one play head over a set of clips and writes their values to the object's tree. Play lists
 * the player with the AnimationSystem and raises its event after the first Evaluate; Tick then
 * advances the head and decides what happens at the end. Stop resets the head without evaluating,
 * so the tree is left as last written.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"

namespace engine {

TimelinePlayer& TimelinePlayer::AddTrack(float start, AnimationClip clip) {
  tracks.push_back({start, std::move(clip)});
  return *this;
}

// A negative duration_ means none was set. Tracks starting at 0 for 2 s and at 1.5 for 3 s then
// give 4.5.
double TimelinePlayer::duration() const {
  if (duration_ >= 0) return duration_;
  double end = 0;
  for (auto& t : tracks) end = std::max(end, double(t.start) + t.clip.duration);
  return end;
}

void TimelinePlayer::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, duration());
  Evaluate();
}

void TimelinePlayer::Evaluate() {
  for (auto& t : tracks) {
    double local = time_ - t.start;
    if (local < 0) continue;
    t.clip.Sample(transform(), t.clip.ClipTime(float(local)));
  }
}

void TimelinePlayer::Play() {
  if (state_ == PlayState::Playing) return;
  // Only a stopped player rewinds, so a SetTime made while stopped is lost here, while one made
  // during a pause counts.
  if (state_ == PlayState::Stopped) time_ = 0;
  state_ = PlayState::Playing;
  AnimationSystem::Get().Add(*this);
  Evaluate();
  played();
}

void TimelinePlayer::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  paused();
}

void TimelinePlayer::Stop() {
  if (state_ == PlayState::Stopped) return;
  state_ = PlayState::Stopped;
  time_ = 0;
  stopped();
}

void TimelinePlayer::Tick(float dt) {
  if (state_ != PlayState::Playing) return;
  double end = duration();
  time_ += dt;
  if (time_ < end) {
    Evaluate();
    return;
  }
  switch (wrapMode) {
    case WrapMode::Hold:
      // The state stays Playing, so each later tick lands here again and reapplies the end.
      time_ = end;
      Evaluate();
      break;
    case WrapMode::Loop:
      // Keeps the overshoot: with an end of 2, 2.1 goes on at 0.1. An end of 0 is kept from fmod,
      // which would give NaN.
      time_ = end > 0 ? std::fmod(time_, end) : 0;
      Evaluate();
      break;
    case WrapMode::None:
      time_ = end;
      Evaluate();  // the last frame is shown before the player stops
      Stop();
      break;
  }
}

void TimelinePlayer::Start() {
  if (playOnAwake) Play();
}

void TimelinePlayer::OnEnable() {
  if (state_ != PlayState::Stopped) AnimationSystem::Get().Add(*this);
}

}  // namespace engine
