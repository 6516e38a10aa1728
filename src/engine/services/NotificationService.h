#pragma once
// NotificationService: local notifications, shown by the device at their fire time even when
// the game is not running. Notifications go on channels the game registers first (a channel
// carries the user-visible category and how loudly it alerts). An explicit id replaces a
// pending notification with the same id.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/time/DateTime.h"

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 none .. 4 high
  bool canShowBadge = true;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<int64_t> vibrationPattern;  // milliseconds: pause, buzz, pause, buzz...
  int lockScreenVisibility = 1;           // -1 secret, 0 private, 1 public
  bool canBypassDnd = false;
};

struct Notification {
  int id = 0;  // 0: the service picks one
  std::string channel;
  std::string title;
  std::string text;
  DateTime fireTime;  // local wall-clock time
  std::string smallIcon;
  std::string largeIcon;
  Vec4 color{1, 1, 1, 1};
  bool bigTextStyle = false;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual std::vector<NotificationChannel> channels() const = 0;
  // The notification's id, or 0 (with the reason logged) when it was refused.
  virtual int Schedule(const Notification& notification) = 0;
  virtual void CancelAll() = 0;
  // Scheduled and not yet due, soonest first.
  virtual std::vector<Notification> Pending() const = 0;

  // Whether the player lets the game show notifications. Platforms that do not ask (the
  // desktop's file) always let it; the browser asks the player, and only on a gesture of theirs.
  enum class Permission { NotAsked, Granted, Denied };
  virtual Permission permission() const { return Permission::Granted; }
  // Asks the player, where the platform asks and has not asked yet; the answer comes later.
  virtual void AskPermission() {}
};

}  // namespace engine
