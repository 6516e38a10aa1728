#pragma once
// Local notifications in the browser. The schedule is kept as on the desktop, in the data
// folder's "notifications.json" (browser storage, IndexedDB), so the next visit finds it and
// cancels it as every start does. While the page stays open (in the background too), a
// notification is shown at its time through the page's Notification API (by the service
// worker's registration where there is one, as phones require), and only when the player has
// allowed notifications for the page; the game never asks by itself, least of all on loading.
// AskPermission asks the browser, which allows that only from a player's gesture.
//
// A page that is closed cannot show anything at a time of its own: that would need a push
// service, which the game does not use. A notification due while the page was closed is
// dropped on the next visit, as the desktop does.
#include <vector>

#include "engine/services/LocalNotificationService.h"
#include "engine/services/NotificationService.h"

namespace engine {

class WebNotificationService final : public NotificationService {
 public:
  WebNotificationService();

  void RegisterChannel(const NotificationChannel& channel) override { local_.RegisterChannel(channel); }
  std::vector<NotificationChannel> channels() const override { return local_.channels(); }
  int Schedule(const Notification& notification) override;
  void CancelAll() override;
  std::vector<Notification> Pending() const override { return local_.Pending(); }
  Permission permission() const override;
  void AskPermission() override;

 private:
  void Arm(const Notification& notification);

  LocalNotificationService local_;
};

}  // namespace engine
