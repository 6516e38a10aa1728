/*
 * Turns events pushed between frames into a stable picture of one frame. The push methods only
 * queue; BeginFrame ages the old touches, applies the queue, then rebuilds the key, text and
 * scroll state that the getters read until the next call. An open keyboard is fed last, from that
 * finished state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/log/Log.h"

namespace engine {

void Input::PushKey(int key, bool down) { keyQueue_.push_back({key, down}); }

const Touch* Input::FindTouch(int fingerId) const {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  // Touches that ended last frame leave; the others are stationary until an event moves them.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
  // A touch that begins and ends within one frame (a quick tap) must still be seen as Began:
  // its end, and everything after it, waits for the next frame.
  size_t consumed = 0;
  for (; consumed < queue_.size(); ++consumed) {
    const PointerEvent e = queue_[consumed];
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.action == PointerAction::Down) {
      if (it == touches_.end()) {
        touches_.push_back({e.fingerId, e.position, Vec2(0), TouchPhase::Began});
        if (traceTouches_) TraceTouch(touches_.back());
      }
      continue;
    }
    // Moves without a touch are dropped, such as a mouse moving with no button held.
    if (it == touches_.end()) continue;
    const bool ending = e.action == PointerAction::Up || e.action == PointerAction::Cancel;
    // For Down, Move, Up in one frame, the touch shows as Began at the moved position; Up stays
    // queued and gives Ended next frame.
    if (ending && it->phase == TouchPhase::Began) break;
    // Summed before position is overwritten, so several moves add up: 10 to 15 to 12 gives 2.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (ending) {
      it->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (traceTouches_) TraceTouch(*it);
    } else if (it->phase == TouchPhase::Stationary) {
      it->phase = TouchPhase::Moved;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(consumed));

  downThisFrame_.clear();
  for (auto [key, down] : keyQueue_) {
    auto held = std::find(held_.begin(), held_.end(), key);
    // A repeated press of a held key is ignored. A press and release in one frame still counts for
    // GetKeyDown, though GetKey is already false.
    if (down && held == held_.end()) {
      held_.push_back(key);
      downThisFrame_.push_back(key);
    } else if (!down && held != held_.end()) {
      held_.erase(held);
    }
  }
  keyQueue_.clear();
  frameTyped_ = std::move(typed_);
  typed_.clear();
  frameScroll_ = scroll_;
  scroll_ = 0;

  // Must follow the key loop, since GetKeyDown reads downThisFrame_. Dropping a finished keyboard
  // leaves the caller's shared pointer valid.
  if (keyboard_) {
    keyboard_->Feed(frameTyped_, GetKeyDown(KeyBackspace), GetKeyDown(KeyReturn), GetKeyDown(KeyEscape));
    if (!keyboard_->active()) keyboard_.reset();
  }
}

void Input::TraceTouch(const Touch& t) {
  auto start = std::find_if(traceStarts_.begin(), traceStarts_.end(), [&](auto& s) { return s.first == t.fingerId; });
  const auto px = [](float v) { return std::to_string(int(std::lround(v))); };
  if (t.phase == TouchPhase::Began) {
    if (start == traceStarts_.end())
      traceStarts_.emplace_back(t.fingerId, t.position);
    else
      start->second = t.position;
    log::Info("touch ", t.fingerId, " began at (", px(t.position.x), ", ", px(t.position.y), ")");
    return;
  }
  // Straight distance from the start, not the path length: (0, 0) to (3, 4) logs 5. It is 0 when
  // no start was recorded, as when tracing was switched on mid-touch.
  const float moved = start == traceStarts_.end() ? 0.0f : glm::length(t.position - start->second);
  if (start != traceStarts_.end()) traceStarts_.erase(start);
  log::Info("touch ", t.fingerId, t.phase == TouchPhase::Ended ? " ended" : " was cancelled", " at (", px(t.position.x),
            ", ", px(t.position.y), ") after moving ", px(moved), " px");
}

void Input::SetKeyboard(std::shared_ptr<TouchScreenKeyboard> keyboard) {
  // Setting the same keyboard again must not hide it.
  if (keyboard_ && keyboard_ != keyboard) keyboard_->Hide();
  keyboard_ = std::move(keyboard);
}

// A keyboard that went inactive since BeginFrame reads as null at once, before the next frame
// releases it.
TouchScreenKeyboard* Input::keyboard() const { return keyboard_ && keyboard_->active() ? keyboard_.get() : nullptr; }

bool Input::GetKeyDown(int key) const {
  return std::find(downThisFrame_.begin(), downThisFrame_.end(), key) != downThisFrame_.end();
}
bool Input::GetKey(int key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

}  // namespace engine
