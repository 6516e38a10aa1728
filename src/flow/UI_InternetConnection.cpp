/*
 * Turns the connection checker's two events into a single on/off state. `connected` gates both
 * handlers, so repeated reports of the same state do nothing. NotConnected sets up the off look at
 * once, while Connected leaves the on look and the timed closing to a process.
 */
#include "flow/UI_InternetConnection.h"

#include "services/InternetConnectionChecker.h"

namespace Korvel {

void UI_InternetConnection::Start() {
  if (!checker) checker = InternetConnectionChecker::Instance();
  if (InternetConnectionChecker* watch = checker.Get()) {
    watch->NotConnectedEvent.Subscribe(this, [this] { NotConnected(); });
    watch->ConnectedEvent.Subscribe(this, [this] { Connected(); });
  }
  if (window)
    window->CloseEvent.Subscribe(this, [this] {
      // With the flag back on, a successful check after a manual close returns early in Connected,
      // so no "on" notice follows.
      connected = true;
      if (background) background->Hide();
    });
  if (canvas) canvas->SetActive(false);
  if (checkConnectionButton)
    checkConnectionButton->TouchEvent.Subscribe(this, [this] {
      if (checker) checker->CheckConnectionOn();
    });
  connected = true;
}

void UI_InternetConnection::NotConnected() {
  if (!connected) return;
  connected = false;
  // Otherwise the waits left in ShowConnectedAndClose would close the window and switch the layer
  // off under the new notice. It may have been stopped at either wait, so everything it hides is
  // shown again below.
  StopAllProcesses();  // a closing "on" state gives way
  if (canvas) canvas->SetActive(true);
  if (checkConnectionButton) checkConnectionButton->gameObject().SetActive(true);
  if (window) window->Open();
  if (background) background->Display();
  if (connectionText) {
    connectionText->SetText(kOffText);
    connectionText->SetColor(connectionOffColor);
  }
  if (connectionDescText) connectionDescText->SetText(kOffDescription);
  if (connectionImage) {
    connectionImage->SetColor(connectionOffColor);
    connectionImage->SetSprite(connectionOffIcon);
  }
}

void UI_InternetConnection::Connected() {
  if (connected) return;
  // Set before the process starts, so a failed check during its two seconds passes the guard in
  // NotConnected and interrupts it.
  connected = true;
  StartProcess(ShowConnectedAndClose());
}

engine::Process UI_InternetConnection::ShowConnectedAndClose() {
  if (connectionText) {
    connectionText->SetText(kOnText);
    connectionText->SetColor(connectionOnColor);
  }
  if (connectionDescText) connectionDescText->SetText("");
  if (connectionImage) {
    connectionImage->SetColor(connectionOnColor);
    connectionImage->SetSprite(connectionOnIcon);
  }
  if (checkConnectionButton) checkConnectionButton->gameObject().SetActive(false);
  co_await engine::WaitRealtime(1);
  if (window) window->Close();
  if (background) background->Hide();
  co_await engine::WaitRealtime(1);
  if (canvas) canvas->SetActive(false);
}

}  // namespace Korvel
