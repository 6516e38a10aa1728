#pragma once
// LocalNotificationService: notifications kept in "notifications.json" in the data folder (the
// channels and the pending notifications), rewritten safely after each change. Notifications
// whose time has come are taken as shown and leave the list. A file that cannot be read as
// such a list is kept aside under a dated name (logged) and the service starts empty.
#include <filesystem>

#include "engine/services/NotificationService.h"

namespace engine {

class LocalNotificationService final : public NotificationService {
 public:
  LocalNotificationService();

  void RegisterChannel(const NotificationChannel& channel) override;
  std::vector<NotificationChannel> channels() const override { return channels_; }
  int Schedule(const Notification& notification) override;
  void CancelAll() override;
  std::vector<Notification> Pending() const override;

  std::filesystem::path filePath() const;

 private:
  void Load();
  void Save() const;

  std::vector<NotificationChannel> channels_;
  std::vector<Notification> pending_;
};

}  // namespace engine
