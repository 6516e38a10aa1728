/*
 * Imitates an advert service with two countdowns driven by Update. Initialize starts the load
 * countdown, whose end posts a ready answer for each listed placement; Show starts the video
 * countdown, which ends through Finish when it runs out or when Skip is called. The flags change
 * at once but listeners hear of it on delivery, so isShowing() can be false before the finish
 * event arrives. The posted callbacks hold a pointer to this service and no owner, so it must
 * outlive them.
 */
#include "engine/services/LocalAdvertService.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

LocalAdvertService::LocalAdvertService(CallbackQueue& callbacks, Options options)
    : callbacks_(callbacks), options_(std::move(options)) {}

bool LocalAdvertService::Known(const std::string& placement) const {
  return std::find(options_.placements.begin(), options_.placements.end(), placement) != options_.placements.end();
}

void LocalAdvertService::PostError(std::string message) {
  log::Warning("adverts: ", message);
  callbacks_.Post([this, message] { errorEvent.Invoke(message); });
}

void LocalAdvertService::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) {
    log::Warning("adverts: already initialised with the game id \"", gameId_, "\"; \"", gameId, "\" ignored");
    return;
  }
  if (gameId.empty()) {
    PostError("cannot initialise without a game id");
    return;
  }
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = true;
  loadLeft_ = options_.loadSeconds;
  log::Info("adverts: local service initialised for the game id \"", gameId, "\"", testMode ? " in test mode" : "");
}

bool LocalAdvertService::IsReady(const std::string& placement) const {
  return initialized_ && loaded_ && Known(placement);
}

void LocalAdvertService::Show(const std::string& placement) {
  if (!initialized_) {
    PostError("Show(\"" + placement + "\") before the service was initialised");
    return;
  }
  if (showing_) {
    PostError("Show(\"" + placement + "\") while \"" + current_ + "\" is still showing");
    return;
  }
  // Unlike the two cases above, this one answers with a Failed finish, so code waiting for the
  // finish event still gets one.
  if (!IsReady(placement)) {
    log::Warning("adverts: the placement \"", placement, "\" is not ready");
    callbacks_.Post([this, placement] { finishedEvent.Invoke(placement, ShowResult::Failed); });
    return;
  }
  showing_ = true;
  countdownStarted_ = false;
  remaining_ = std::max(options_.videoSeconds, 0.0);
  current_ = placement;
  callbacks_.Post([this, placement] { startedEvent.Invoke(placement); });
}

void LocalAdvertService::ShowBanner(const std::string& placement) {
  if (!IsReady(placement)) {
    PostError("the banner placement \"" + placement + "\" is not ready");
    return;
  }
  bannerShown_ = true;
}

void LocalAdvertService::Skip() {
  if (showing_) Finish(ShowResult::Skipped);
}

void LocalAdvertService::Finish(ShowResult result) {
  showing_ = false;
  // The name is copied because another Show may change current_ before the queue is delivered.
  const std::string placement = current_;
  callbacks_.Post([this, placement, result] { finishedEvent.Invoke(placement, result); });
}

void LocalAdvertService::Update(double realSeconds) {
  // Even with loadSeconds at 0, nothing is ready until the first Update after Initialize.
  if (initialized_ && !loaded_) {
    loadLeft_ -= realSeconds;
    if (loadLeft_ <= 1e-9) {
      loaded_ = true;
      for (const std::string& p : options_.placements) callbacks_.Post([this, p] { readyEvent.Invoke(p); });
    }
  }
  if (!showing_) return;
  if (!countdownStarted_) {  // the frame the video was asked for does not count
    countdownStarted_ = true;
    return;
  }
  remaining_ -= realSeconds;
  // The tolerance absorbs rounding: 1.0 less ten steps of 0.1 leaves about 1.4e-16, which would
  // otherwise cost another frame.
  if (remaining_ <= 1e-9) Finish(options_.videosFail ? ShowResult::Failed : ShowResult::Finished);
}

}  // namespace engine
