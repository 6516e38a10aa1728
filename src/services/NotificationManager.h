#pragma once
// The notification that brings the player back: when the game is paused (left), one local
// notification is scheduled a day later — an affordable skin, a mission not yet completed, an
// expedition not yet started, or else that the turret is ready. One per run; every start
// cancels whatever is still scheduled, so it only fires if the game was not started again
// within the day.
//
// On the desktop the notification service keeps it in the data folder's "notifications.json".
//
// The mission's and the expedition's conditions sit on floors above this one: the assembly
// hands them over (hasPlayerUncompletedMission, hasPlayerNotStartedExpeditionAvailable).
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/math/Math.h"

namespace Korvel {

class NotificationManager : public Singleton<NotificationManager> {
 public:
  static constexpr const char* mainChannel = "main_channel";
  static constexpr const char* secondaryChannel = "secondary_channel";
  static constexpr const char* smallIcon = "custom_icon_01";
  static constexpr const char* largeIcon = "custom_large_icon_01";
  static constexpr double oneDay = 1440.0;  // minutes

  static bool notificationSent;

  NotificationManager() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Vec4 notifColor{1, 0.5f, 0, 1};
  std::function<bool()> hasPlayerUncompletedMission;
  std::function<bool()> hasPlayerNotStartedExpeditionAvailable;

  void SendNotification(const std::string& channel, int id, const std::string& title, const std::string& text,
                        double delayMinutes);

  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  static const bool reset_;
};

}  // namespace Korvel
