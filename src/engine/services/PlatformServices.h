#pragma once
// PlatformServices: the running engine's platform services — adverts, usage statistics, local
// notifications, game services, the vibrator and the network's reachability — and the queue
// their answers come back through. Each is created on first use with its local implementation; a backend that has the
// real thing installs it (Set...) before the game first asks. Once a frame, after Update, the
// services advance in real time and the queued answers are delivered.
//
// On the headless backend the local advert video lasts 0 s, so tests and the autopilot never
// wait for one.
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/services/AdvertService.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/GameServices.h"
#include "engine/services/NotificationService.h"
#include "engine/services/UsageStatistics.h"
#include "engine/services/Vibrator.h"

namespace engine {

class PlatformServices final : public EngineSystem {
 public:
  PlatformServices() : EngineSystem(SystemTurn::Services) {}
  // The current engine's services, created on first use.
  static PlatformServices& Get();

  CallbackQueue& callbacks() { return callbacks_; }
  AdvertService& adverts();
  UsageStatistics& usageStatistics();
  NotificationService& notifications();
  GameServices& gameServices();
  Vibrator& vibrator();

  // Whether a network can be reached now: the platform's own answer, without network traffic
  // (desktop: some non-loopback interface is up and running; browser: navigator.onLine;
  // headless: the backend's setting). NotReachable when no application runs.
  NetworkReachability reachability() const { return Application::internetReachability(); }
  // Raised after the frame's Update in which the platform announced a change of the network
  // (the browser's online and offline events). Platforms without such announcements never
  // raise it; ask reachability() instead.
  Event<> ReachabilityChangedEvent;

  void SetAdverts(std::unique_ptr<AdvertService> service) { adverts_ = std::move(service); }
  void SetUsageStatistics(std::unique_ptr<UsageStatistics> service) { usage_ = std::move(service); }
  void SetNotifications(std::unique_ptr<NotificationService> service) { notifications_ = std::move(service); }
  void SetGameServices(std::unique_ptr<GameServices> service) { gameServices_ = std::move(service); }
  void SetVibrator(std::unique_ptr<Vibrator> vibrator) { vibrator_ = std::move(vibrator); }

  void AfterUpdate(float dt) override;

 private:
  CallbackQueue callbacks_;
  std::unique_ptr<AdvertService> adverts_;
  std::unique_ptr<UsageStatistics> usage_;
  std::unique_ptr<NotificationService> notifications_;
  std::unique_ptr<GameServices> gameServices_;
  std::unique_ptr<Vibrator> vibrator_;
  unsigned networkChanges_ = 0;
  bool networkChangesRead_ = false;
};

}  // namespace engine
