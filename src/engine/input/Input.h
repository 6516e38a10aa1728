#pragma once
// Touches and keys for one engine. Backends (desktop, web, headless scripts) push raw pointer
// events; at the start of each frame Input turns them into the frame's touch list with phases
// and the movement since the last frame. The mouse is finger 0 on desktop.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class TouchScreenKeyboard;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};       // screen pixels, origin bottom-left
  Vec2 deltaPosition{0};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerAction action;
  int fingerId;
  Vec2 position;  // screen pixels, origin bottom-left
};

class Input {
 public:
  // From a backend, at any time between frames.
  void Push(const PointerEvent& e) { queue_.push_back(e); }
  void PushKey(int key, bool down);
  void PushText(const std::string& utf8) { typed_ += utf8; }
  void PushScroll(float delta) { scroll_ += delta; }

  // At the start of a frame: applies what was pushed since the last one.
  void BeginFrame();

  int touchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  // The first touch of this frame (the one that went down earliest), or null with no touch.
  const Touch* FirstTouch() const { return touches_.empty() ? nullptr : &touches_.front(); }

  // Keys use the backend-neutral codes below.
  bool GetKeyDown(int key) const;  // pressed this frame
  bool GetKey(int key) const;      // held
  // Text typed this frame (for the on-screen keyboard).
  const std::string& typedText() const { return frameTyped_; }
  // Mouse wheel or pinch zoom of this frame; positive zooms in.
  float scrollDelta() const { return frameScroll_; }

  // The open on-screen keyboard (see TouchScreenKeyboard::Open), fed each frame with what was
  // typed. Null when none is open; backends read it to show or hide their text entry.
  void SetKeyboard(std::shared_ptr<TouchScreenKeyboard> keyboard);
  TouchScreenKeyboard* keyboard() const;

  // Logs each touch's start and end ("touch 1 began at (120, 800)"), for seeing that input
  // reaches the game, e.g. in a browser test. Off by default: it is a line per touch.
  void SetTraceTouches(bool on) { traceTouches_ = on; }

  enum Key : int { KeyEscape = 27, KeyBackspace = 8, KeyReturn = 13, KeyF11 = 1011 };

 private:
  std::vector<PointerEvent> queue_;
  std::vector<Touch> touches_;
  std::vector<std::pair<int, bool>> keyQueue_;
  std::vector<int> held_, downThisFrame_;
  std::string typed_, frameTyped_;
  float scroll_ = 0, frameScroll_ = 0;
  std::shared_ptr<TouchScreenKeyboard> keyboard_;
  bool traceTouches_ = false;
  std::vector<std::pair<int, Vec2>> traceStarts_;  // finger id, where it went down
  void TraceTouch(const Touch& t);
};

}  // namespace engine
