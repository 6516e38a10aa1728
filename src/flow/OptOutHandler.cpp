#include "flow/OptOutHandler.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"

namespace Korvel {

// The window's events are subscribed when it is created, not on its first frame: hidden at
// once, its first frame would only come once it is open.
void OptOutHandler::Awake() {
  if (window) {
    window->OpenEvent.Subscribe(this, [this] {
      open_ = true;
      engine::Engine::Current().time().timeScale = 0;
    });
    window->CloseEvent.Subscribe(this, [this] {
      open_ = false;
      engine::Engine::Current().time().timeScale = 1;
      if (background) background->Hide();
    });
  }
  if (continueButton)
    continueButton->TouchEvent.Subscribe(this, [this] {
      if (window) window->Close();
    });
  if (optOutButton) optOutButton->TouchEvent.Subscribe(this, [this] { OptOut(); });
  if (canvas) canvas->SetActive(false);
}

void OptOutHandler::Open() {
  if (canvas) canvas->SetActive(true);
  if (window) window->Open();
  if (background) background->Display();
}

void OptOutHandler::OptOut() {
  engine::UsageStatistics& statistics = engine::PlatformServices::Get().usageStatistics();
  if (!statistics.optedOut()) {
    statistics.SetOptedOut(true);
    engine::log::Info("USAGE STATISTICS: OPTED OUT");
  }
  statistics.RequestPersonalDataPage(
      [](const std::string& address) { engine::Application::OpenURL(address); },
      [](const std::string& reason) { engine::log::Warning("Failed to get data privacy page URL: " + reason); }, this);
}

}  // namespace Korvel
