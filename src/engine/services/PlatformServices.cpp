/*
 * Hands out the engine's platform services and drives them once a frame. Each accessor builds the
 * local implementation only while its slot is empty, so one installed earlier is kept. Installing
 * one later destroys the previous one, so references taken before must be fetched again.
 */
#include "engine/services/PlatformServices.h"

#include <cstring>

#include "engine/app/App.h"
#include "engine/services/LocalAdvertService.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/LocalUsageStatistics.h"
#include "engine/services/LogVibrator.h"

namespace engine {

PlatformServices& PlatformServices::Get() {
  Engine& e = Engine::Current();
  if (PlatformServices* s = e.GetSystem<PlatformServices>()) return *s;
  return e.AddSystem(std::make_unique<PlatformServices>());
}

AdvertService& PlatformServices::adverts() {
  if (!adverts_) {
    LocalAdvertService::Options options;
    if (App* app = App::Current(); app && std::strcmp(app->backend().Name(), "headless") == 0) options.videoSeconds = 0;
    adverts_ = std::make_unique<LocalAdvertService>(callbacks_, options);
  }
  return *adverts_;
}

UsageStatistics& PlatformServices::usageStatistics() {
  if (!usage_) usage_ = std::make_unique<LocalUsageStatistics>(callbacks_);
  return *usage_;
}

NotificationService& PlatformServices::notifications() {
  if (!notifications_) notifications_ = std::make_unique<LocalNotificationService>();
  return *notifications_;
}

GameServices& PlatformServices::gameServices() {
  if (!gameServices_) gameServices_ = std::make_unique<LocalGameServices>(callbacks_);
  return *gameServices_;
}

Vibrator& PlatformServices::vibrator() {
  if (!vibrator_) vibrator_ = std::make_unique<LogVibrator>();
  return *vibrator_;
}

void PlatformServices::AfterUpdate(float) {
  // Unscaled time keeps an advert advancing while timeScale is 0. Updating before Deliver lets any
  // answer queued here go out in the same frame.
  if (adverts_) adverts_->Update(Engine::Current().time().unscaledDeltaTime);
  callbacks_.Deliver();
  if (App* app = App::Current()) {
    const unsigned changes = app->backend().NetworkChanges();
    // The first reading only sets the baseline: a counter first seen at 3 raises nothing, and 4 on
    // the next frame raises the event once.
    const bool changed = networkChangesRead_ && changes != networkChanges_;
    networkChanges_ = changes;
    networkChangesRead_ = true;
    if (changed) ReachabilityChangedEvent.Invoke();
  }
}

}  // namespace engine
