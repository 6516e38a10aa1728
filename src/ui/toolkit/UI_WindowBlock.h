#pragma once
// A pop-up window with a backdrop that swallows the touches behind it: a touch on the close
// button or on the backdrop closes it. The window's animation controller has the boolean "Open".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_WindowBlock : public engine::Component {
 public:
  UI_WindowBlock() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::Animator> windowAnim;
  engine::Ref<engine::GameObject> block;
  engine::Ref<UI_Touch> closeButton;
  engine::Ref<UI_Touch> blockButton;

  engine::Event<> OpenEvent;
  engine::Event<> CloseEvent;

  void Open() { Show(true); }
  void Close() { Show(false); }
  bool IsOpen() const { return open_; }

  void Start() override {
    for (UI_Touch* touch : {closeButton.Get(), blockButton.Get()})
      if (touch) touch->TouchEvent.Subscribe(this, [this] { Close(); });
  }

 private:
  void Show(bool open) {
    open_ = open;
    if (windowAnim) windowAnim->SetBool("Open", open);
    if (block) block->SetActive(open);
    (open ? OpenEvent : CloseEvent).Invoke();
  }
  bool open_ = false;
};

}  // namespace Korvel
