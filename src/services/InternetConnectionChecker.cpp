/*
 * Turns the platform's reachability answer into a stored flag and one of two events, on request or
 * from a timed loop and the platform's own change event.
 */
#include "services/InternetConnectionChecker.h"

#include "engine/services/PlatformServices.h"

namespace Korvel {

void InternetConnectionChecker::CheckConnectionOn() {
  isConnected = engine::PlatformServices::Get().reachability() != engine::NetworkReachability::NotReachable;
  (isConnected ? ConnectedEvent : NotConnectedEvent).Invoke();
}

bool InternetConnectionChecker::IsConnectionOn() {
  CheckConnectionOn();
  return isConnected;
}

void InternetConnectionChecker::Start() {
  // A duplicate that is not the live instance neither subscribes nor starts a loop.
  if (!IsInstance() || checkType != CheckType::Auto) return;
  engine::PlatformServices::Get().ReachabilityChangedEvent.Subscribe(this, [this] { CheckConnectionOn(); });
  StartProcess(CheckRounds());
}

engine::Process InternetConnectionChecker::CheckRounds() {
  co_await engine::Wait(kFirstCheckDelay);
  while (true) {
    CheckConnectionOn();
    // The floor of 0.1 s keeps a zero or negative checkRate from checking without pause.
    co_await engine::WaitRealtime(checkRate > 0.1f ? checkRate : 0.1f);
  }
}

}  // namespace Korvel
