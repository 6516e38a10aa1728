// This file embeds JavaScript (EM_ASM), which the C++ formatter would break.
// clang-format off
#include "engine/backend/web/WebNotifications.h"

#include <emscripten.h>

#include <cstdint>

#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

namespace engine {

// Scheduling happens through local_ alone, while page timers do not outlive the page, so the
// timers are rebuilt from its pending list.
WebNotificationService::WebNotificationService() {
  // Those kept from an earlier visit are armed again; the game's start cancels them at once.
  for (const Notification& n : local_.Pending()) Arm(n);
}

// The local service picks the id, and 0 means nothing was scheduled, so no timer is set. The copy
// carries that id because Arm builds the timer's key from it.
int WebNotificationService::Schedule(const Notification& notification) {
  const int id = local_.Schedule(notification);
  if (id == 0) return 0;
  Notification armed = notification;
  armed.id = id;
  Arm(armed);
  return id;
}

void WebNotificationService::Arm(const Notification& n) {
  // A fire time already past gives a delay of 0 rather than a negative one.
  const int64_t ticks = n.fireTime.Ticks() - DateTime::Now().Ticks();
  const double delayMs = ticks > 0 ? double(ticks) / double(DateTime::kTicksPerSecond / 1000) : 0.0;
  // The timers live on Module so that CancelAll's separate script block can reach them. The key
  // joins channel and id, for example "daily:3"; arming the same key again replaces its timer
  // instead of adding a second.
  EM_ASM({
    var key = UTF8ToString($0) + ':' + $1;
    var title = UTF8ToString($2);
    var body = UTF8ToString($3);
    var delay = $4;
    var timers = Module.korvelNotificationTimers = Module.korvelNotificationTimers || {};
    if (timers[key]) clearTimeout(timers[key]);
    delete timers[key];
    if (delay > 2147483647) {  // beyond what a page's timer can wait (24.8 days)
      // A longer wait would overflow the timer and fire at once. The notification stays in local_,
      // so a later visit can arm it.
      console.log('[warning] notification "' + title + '" is too far ahead to be shown by the page');
      return;
    }
    console.log('[info] web: notification "' + title + '" due in ' + Math.round(delay / 1000) + ' s');
    timers[key] = setTimeout(function() {
      // Permission is read when the timer fires, not when it is set, so an answer given in between
      // counts.
      delete timers[key];
      if (typeof Notification === 'undefined' || Notification.permission !== 'granted') {
        console.log('[info] web: notification "' + title + '" not shown: notifications are not allowed for this page');
        return;
      }
      var options = { body: body, tag: key, icon: 'icon.svg', badge: 'icon.svg' };
      var plain = function() {
        try { new Notification(title, options); } catch (e) { console.log('[warning] notification "' + title + '" not shown: ' + e); }
      };
      // Without a registration, or when the worker's call fails, the plain constructor is tried
      // instead.
      if (navigator.serviceWorker && navigator.serviceWorker.getRegistration)
        navigator.serviceWorker.getRegistration().then(function(r) { if (r) return r.showNotification(title, options); plain(); })
          .catch(plain);
      else plain();
      console.log('[info] web: notification "' + title + '" shown');
    }, delay);
  }, n.channel.c_str(), n.id, n.title.c_str(), n.text.c_str(), delayMs);
}

void WebNotificationService::CancelAll() {
  // Counted first, since the next call empties the list.
  const size_t cancelled = local_.Pending().size();
  local_.CancelAll();
  if (cancelled > 0)
    log::Info("web: ", cancelled, " scheduled notification", cancelled == 1 ? "" : "s", " cancelled");
  EM_ASM({
    var timers = Module.korvelNotificationTimers || {};
    for (var key in timers) clearTimeout(timers[key]);
    Module.korvelNotificationTimers = {};
  });
}

NotificationService::Permission WebNotificationService::permission() const {
  // A browser without the API reports Denied; the state "default" becomes NotAsked.
  const int p = EM_ASM_INT({
    if (typeof Notification === 'undefined') return 0;
    return Notification.permission === 'granted' ? 2 : Notification.permission === 'denied' ? 0 : 1;
  });
  return p == 2 ? Permission::Granted : p == 1 ? Permission::NotAsked : Permission::Denied;
}

void WebNotificationService::AskPermission() {
  // Once the player has answered, this does nothing. The answer arrives later, so callers read it
  // through permission().
  EM_ASM({
    if (typeof Notification === 'undefined' || Notification.permission !== 'default') return;
    Notification.requestPermission().then(function(answer) {
      console.log('[info] web: notifications ' + (answer === 'granted' ? 'allowed' : 'not allowed') + ' by the player');
    });
  });
}

}  // namespace engine
// clang-format on
