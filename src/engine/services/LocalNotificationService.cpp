/*
 * Keeps notification channels and scheduled notifications in memory and mirrors both lists to one
 * JSON file. The constructor loads that file, and a change to either list rewrites it whole, so
 * the next start picks up where this one ended. A channel must be registered before a notification
 * can be scheduled on it. Nothing here displays a notification: an entry whose time has come is
 * left out of Pending and erased at the next load.
 */
#include "engine/services/LocalNotificationService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/DataFolder.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// ChannelFromJson demands each of these keys, so a key must be added on both sides, and a file
// saved before that then counts as damaged.
json ToJson(const NotificationChannel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"importance", c.importance},
          {"canShowBadge", c.canShowBadge},
          {"enableLights", c.enableLights},
          {"enableVibration", c.enableVibration},
          {"vibrationPattern", c.vibrationPattern},
          {"lockScreenVisibility", c.lockScreenVisibility},
          {"canBypassDnd", c.canBypassDnd}};
}

NotificationChannel ChannelFromJson(const json& j) {
  NotificationChannel c;
  c.id = j.at("id").get<std::string>();
  c.name = j.at("name").get<std::string>();
  c.description = j.at("description").get<std::string>();
  c.importance = j.at("importance").get<int>();
  c.canShowBadge = j.at("canShowBadge").get<bool>();
  c.enableLights = j.at("enableLights").get<bool>();
  c.enableVibration = j.at("enableVibration").get<bool>();
  c.vibrationPattern = j.at("vibrationPattern").get<std::vector<int64_t>>();
  c.lockScreenVisibility = j.at("lockScreenVisibility").get<int>();
  c.canBypassDnd = j.at("canBypassDnd").get<bool>();
  return c;
}

// Only fireTicks is read back; editing the fireTime text in the file changes nothing.
json ToJson(const Notification& n) {
  return {{"id", n.id},
          {"channel", n.channel},
          {"title", n.title},
          {"text", n.text},
          {"fireTime", n.fireTime.ToIsoText()},  // for people reading the file
          {"fireTicks", n.fireTime.Ticks()},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"color", {n.color.x, n.color.y, n.color.z, n.color.w}},
          {"bigTextStyle", n.bigTextStyle}};
}

Notification NotificationFromJson(const json& j) {
  Notification n;
  n.id = j.at("id").get<int>();
  n.channel = j.at("channel").get<std::string>();
  n.title = j.at("title").get<std::string>();
  n.text = j.at("text").get<std::string>();
  const auto ticks = j.at("fireTicks").get<int64_t>();
  // A bad number throws here, before it reaches FromTicks, and Load then treats the whole file as
  // damaged.
  if (ticks < 0 || ticks > DateTime::kMaxTicks) throw std::out_of_range("fire time out of range");
  // The kind is not stored, so a loaded time comes back as local whatever it was when scheduled.
  n.fireTime = DateTime::FromTicks(ticks, DateTime::Kind::Local);
  n.smallIcon = j.at("smallIcon").get<std::string>();
  n.largeIcon = j.at("largeIcon").get<std::string>();
  const auto rgba = j.at("color").get<std::vector<float>>();
  // The size is checked before the four parts are indexed below.
  if (rgba.size() != 4) throw std::out_of_range("a colour has four parts");
  n.color = Vec4(rgba[0], rgba[1], rgba[2], rgba[3]);
  n.bigTextStyle = j.at("bigTextStyle").get<bool>();
  return n;
}

// Compares raw ticks and ignores the kind, so fire times must be on the same clock as
// DateTime::Now(). A time equal to now is already due.
bool Due(const Notification& n, const DateTime& now) { return n.fireTime.Ticks() <= now.Ticks(); }

}  // namespace

LocalNotificationService::LocalNotificationService() { Load(); }

std::filesystem::path LocalNotificationService::filePath() const { return app::DataFolder() / "notifications.json"; }

void LocalNotificationService::Load() {
  const auto path = filePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::vector<uint8_t> bytes;
  std::string error;
  // A file that cannot be read stays where it is; only one whose content fails to parse is kept
  // aside.
  if (!io::SafeFile::Read(path, bytes, error)) {
    log::Error("notifications: cannot read ", path.string(), ": ", error, "; starting with none");
    return;
  }
  try {
    const json doc = json::parse(bytes.begin(), bytes.end());
    // Both lists are built in locals and moved over only when everything parsed, so one bad entry
    // leaves the members empty rather than half filled.
    std::vector<NotificationChannel> channels;
    std::vector<Notification> pending;
    for (const json& c : doc.at("channels")) channels.push_back(ChannelFromJson(c));
    for (const json& n : doc.at("pending")) pending.push_back(NotificationFromJson(n));
    channels_ = std::move(channels);
    pending_ = std::move(pending);
  } catch (const std::exception& e) {
    // This has to happen before a later Save writes to the same path.
    const auto aside = io::SafeFile::KeepAside(path, error);
    log::Error("notifications: ", path.string(), " is damaged (", e.what(), "); kept aside as ",
               aside.empty() ? "nothing (" + error + ")" : aside.string(), "; starting with none");
    return;
  }
  // Those whose time came while the game was away were shown by then.
  const size_t before = pending_.size();
  // The time is captured once, so the entries are all judged against the same instant.
  std::erase_if(pending_, [now = DateTime::Now()](const Notification& n) { return Due(n, now); });
  if (pending_.size() != before) Save();
}

void LocalNotificationService::Save() const {
  json doc;
  // Starting from an explicit array stores an empty list as []. Without it the key would be
  // missing and the at() in Load would throw.
  doc["channels"] = json::array();
  for (const auto& c : channels_) doc["channels"].push_back(ToJson(c));
  doc["pending"] = json::array();
  for (const auto& n : pending_) doc["pending"].push_back(ToJson(n));
  const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  std::string error;
  if (!io::SafeFile::Write(filePath(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
    log::Error("notifications: cannot save ", filePath().string(), ": ", error, "; the previous file is kept");
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    log::Error("notifications: a channel needs an id (\"", channel.name, "\" was not registered)");
    return;
  }
  // A known id is overwritten in its place, so ids stay unique and the order of the channels is
  // kept.
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
  if (it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
  Save();
}

int LocalNotificationService::Schedule(const Notification& notification) {
  auto channel =
      std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == notification.channel; });
  if (channel == channels_.end()) {
    log::Error("notifications: cannot schedule \"", notification.title, "\": no channel \"", notification.channel,
               "\" is registered");
    // 0 cannot be mistaken for a scheduled notification, since the ids handed out below are
    // positive.
    return 0;
  }
  Notification n = notification;
  // An id of 0 or less asks for a new one, one above the highest pending: with 3 and 7 pending it
  // is 8, with none it is 1. An id can therefore come round again after its notification is gone.
  if (n.id <= 0) {
    int highest = 0;
    for (const auto& p : pending_) highest = std::max(highest, p.id);
    n.id = highest + 1;
  }
  // Scheduling under an id that is still pending replaces the earlier notification.
  std::erase_if(pending_, [&](const Notification& p) { return p.id == n.id; });
  pending_.push_back(n);
  Save();
  return n.id;
}

// The channels stay registered; with nothing pending the file is not rewritten.
void LocalNotificationService::CancelAll() {
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

std::vector<Notification> LocalNotificationService::Pending() const {
  std::vector<Notification> out;
  const DateTime now = DateTime::Now();
  // Due entries are only left out of the copy; they stay in pending_, where Schedule still counts
  // their ids.
  for (const auto& n : pending_)
    if (!Due(n, now)) out.push_back(n);
  // The stable sort keeps notifications with equal fire times in the order they were scheduled.
  std::stable_sort(out.begin(), out.end(), [](const Notification& a, const Notification& b) {
    return a.fireTime.Ticks() < b.fireTime.Ticks();
  });
  return out;
}

}  // namespace engine
