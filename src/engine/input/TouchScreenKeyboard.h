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

  // Opens a keyboard on the current engine's input. A secure one is for secrets: the platform's
  // keyboard masks what is typed and neither suggests nor learns words from it.
  static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text, Type type = Type::Default,
                                                   bool secure = false);
  static std::shared_ptr<TouchScreenKeyboard> Open(Input& input, const std::string& text, Type type = Type::Default,
                                                   bool secure = false);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Status status() const { return status_; }
  bool active() const { return status_ == Status::Visible; }
  Type type() const { return type_; }
  bool secure() const { return secure_; }
  // Closes it without an answer (status LostFocus).
  void Hide();

  // From Input, once a frame while this keyboard is the open one.
  void Feed(const std::string& typed, bool backspace, bool done, bool cancel);

  // Use Open.
  TouchScreenKeyboard(std::string text, Type type, bool secure = false)
      : text_(std::move(text)), type_(type), secure_(secure) {}

 private:
  std::string text_;
  Type type_;
  bool secure_ = false;
  Status status_ = Status::Visible;
};

}  // namespace engine
