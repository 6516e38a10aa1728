/*
 * Prepares two notification channels at start and schedules one reminder when the application
 * pauses. The pause handler picks the first condition that holds and passes its text to
 * SendNotification, which builds the record and gives it to the platform service. A class-wide
 * flag lets only the first send through until a class reset clears it.
 */
#include "services/NotificationManager.h"

#include "economy/ShopDataManager.h"
#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/time/DateTime.h"

namespace Korvel {

bool NotificationManager::notificationSent = false;
const bool NotificationManager::reset_ = engine::Engine::RegisterClassReset([] { notificationSent = false; });

namespace {

// Both channels share everything but id, name, description and importance.
engine::NotificationChannel Channel(const char* id, const char* name, const char* description, int importance) {
  engine::NotificationChannel c;
  c.id = id;
  c.name = name;
  c.description = description;
  c.importance = importance;
  c.canShowBadge = true;
  c.enableLights = true;
  c.enableVibration = true;
  c.vibrationPattern = {150, 50, 150, 50, 150, 50};
  c.lockScreenVisibility = 1;
  c.canBypassDnd = false;
  return c;
}

}  // namespace

void NotificationManager::Start() {
  engine::NotificationService& service = engine::PlatformServices::Get().notifications();
  // Reminders left from an earlier run are cancelled before this run can schedule its own.
  service.CancelAll();
  service.RegisterChannel(Channel(mainChannel, "Rewards", "Get Notifications for rewards", 4));
  service.RegisterChannel(Channel(secondaryChannel, "Standard", "Get Notifications for callbacks", 3));
}

void NotificationManager::OnApplicationPause(bool paused) {
  // The same callback reports resuming, which must not schedule anything.
  if (!paused) return;
  const ShopDataManager* shop = ShopDataManager::Instance();
  // The order is the priority: if a skin is affordable and a mission is open, only the skin is
  // announced. Without a shop instance the check moves on to the mission.
  if (shop && shop->CanPlayerBuySkin())
    SendNotification(mainChannel, 1, "\U0001F31F SKIN AVAILABLE \U0001F31F", "Gunner, get your new skin now !", oneDay);
  else if (hasPlayerUncompletedMission && hasPlayerUncompletedMission())
    SendNotification(mainChannel, 2, "\U0001F31F MISSION AVAILABLE \U0001F31F", "Gunner, a mission is waiting you !",
                     oneDay);
  else if (hasPlayerNotStartedExpeditionAvailable && hasPlayerNotStartedExpeditionAvailable())
    SendNotification(mainChannel, 3, "\U0001F31F EXPEDITION AVAILABLE \U0001F31F",
                     "Gunner, an expedition is available !", oneDay);
  else
    SendNotification(secondaryChannel, 1, "\u2728 TURRET READY", "Gunner, your turret is ready to fight !", oneDay);
}

void NotificationManager::SendNotification(const std::string& channel, int id, const std::string& title,
                                           const std::string& text, double delayMinutes) {
  // The flag is static, so a second pause, or a direct call with another id, also sends nothing.
  if (notificationSent) return;
  notificationSent = true;
  engine::Notification n;
  n.id = id;
  n.channel = channel;
  n.title = title;
  n.text = text;
  // The delay comes in minutes: 1440 × 60 gives 86400 s, which is then turned into ticks. The cast
  // drops fractions of a second, so 0.01 minutes (0.6 s) adds nothing.
  const int64_t ticks =
      engine::DateTime::Now().Ticks() + int64_t(delayMinutes * 60.0) * engine::DateTime::kTicksPerSecond;
  // Marked Local because the tick count started from the local Now().
  n.fireTime = engine::DateTime::FromTicks(ticks, engine::DateTime::Kind::Local);
  n.color = notifColor;
  n.bigTextStyle = true;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  engine::PlatformServices::Get().notifications().Schedule(n);
  engine::log::Info("NOTIFICATION SENT!");
}

}  // namespace Korvel
