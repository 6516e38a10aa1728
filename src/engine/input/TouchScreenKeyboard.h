#pragma once
// TouchScreenKeyboard: the on-screen keyboard as the game sees it. Open it with a starting text,
// then poll text() and status() once a frame until the status leaves Visible.
//
// On desktop and web the typed text comes from the keyboard (Input::typedText): Backspace
// removes the last character, Return finishes (Done), Escape gives up (Canceled). Only one
// keyboard is open at a time: opening another, or Hide(), leaves the old one LostFocus.
// The frame's typing reaches the keyboard at the start of the frame (Input::BeginFrame), so
// text and status are settled before any Update reads them.
#include <memory>
#include <string>

namespace engine {

class Input;

class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };
  enum class Type { Default, NumberPad, Email };

  // Opens a keyboard on the current engine's input.
  static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text, Type type = Type::Default);
  static std::shared_ptr<TouchScreenKeyboard> Open(Input& input, const std::string& text, Type type = Type::Default);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Status status() const { return status_; }
  bool active() const { return status_ == Status::Visible; }
  Type type() const { return type_; }
  // Closes it without an answer (status LostFocus).
  void Hide();

  // From Input, once a frame while this keyboard is the open one.
  void Feed(const std::string& typed, bool backspace, bool done, bool cancel);

  // Use Open.
  TouchScreenKeyboard(std::string text, Type type) : text_(std::move(text)), type_(type) {}

 private:
  std::string text_;
  Type type_;
  Status status_ = Status::Visible;
};

}  // namespace engine
