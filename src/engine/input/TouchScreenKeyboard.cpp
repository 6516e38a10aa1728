#include "engine/input/TouchScreenKeyboard.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, Type type, bool secure) {
  return Open(Engine::Current().input(), text, type, secure);
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(Input& input, const std::string& text, Type type,
                                                               bool secure) {
  auto keyboard = std::make_shared<TouchScreenKeyboard>(text, type, secure);
  input.SetKeyboard(keyboard);
  return keyboard;
}

void TouchScreenKeyboard::Hide() {
  if (status_ == Status::Visible) status_ = Status::LostFocus;
}

void TouchScreenKeyboard::Feed(const std::string& typed, bool backspace, bool done, bool cancel) {
  if (status_ != Status::Visible) return;
  // Control characters that a backend passes as text (a pasted newline, a tab) are not typing.
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) text_ += c;
  if (backspace && !text_.empty()) {
    // Remove one whole UTF-8 character: continuation bytes look like 10xxxxxx.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
  }
  if (cancel)
    status_ = Status::Canceled;
  else if (done)
    status_ = Status::Done;
}

}  // namespace engine
