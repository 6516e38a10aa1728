#pragma once
// The connection watch: asks the platform whether a network can be reached and announces the
// answer through ConnectedEvent or NotConnectedEvent, on every check. A check happens only when
// something asks for one (CheckConnectionOn, IsConnectionOn), and, with checkType Auto, on its
// own: 5 s of game time after its first frame, then every checkRate s of real time, and at once
// whenever the platform announces that the network came or went (the browser does; the
// desktop is only asked). The platform's answer needs no network traffic, so a frame may ask.
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/process/Process.h"

namespace Korvel {

enum class CheckType { Auto = 0, OnEvent = 1 };

class InternetConnectionChecker : public Singleton<InternetConnectionChecker> {
 public:
  static constexpr float kFirstCheckDelay = 5;  // game seconds after the first frame, in Auto

  InternetConnectionChecker() { wantsFrameCalls_ = false; }

  // Authored.
  CheckType checkType = CheckType::OnEvent;
  float checkRate = 5;  // real seconds between automatic checks

  bool isConnected = true;  // the answer of the last check

  engine::Event<> ConnectedEvent;
  engine::Event<> NotConnectedEvent;

  void CheckConnectionOn();
  bool IsConnectionOn();

  void Start() override;

 private:
  engine::Process CheckRounds();
};

}  // namespace Korvel
