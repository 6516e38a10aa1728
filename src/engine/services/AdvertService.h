#pragma once
// AdvertService: full-screen video placements and a banner, as the game needs them:
// initialise(game id, test mode), is-ready(placement), show(placement), banner position /
// show / hide, and a listener told when a placement is ready, a video started, a video
// finished (Finished, Skipped or Failed) and when the service hit an error.
//
// Answers arrive through the CallbackQueue, never inside the asking call. While a video shows,
// isShowing() is true: the game holds its time scale at 0 until the finish or error arrives.
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight, Center };

class AdvertListener {
 public:
  virtual ~AdvertListener() = default;
  virtual void OnAdvertReady(const std::string& placement) {}
  virtual void OnAdvertStarted(const std::string& placement) {}
  virtual void OnAdvertFinished(const std::string& placement, ShowResult result) {}
  virtual void OnAdvertError(const std::string& message) {}
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement) = 0;
  virtual bool isShowing() const = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  virtual bool isBannerShown() const = 0;

  // Called once a frame with the frame's real time (videos run while game time stands still).
  virtual void Update(double realSeconds) {}

  // Tells the listener of everything from now on. Pass the listener's own component as owner
  // (the usual case) and the subscription ends with it; without an owner the caller keeps the
  // listener alive while the service lives.
  void AddListener(AdvertListener& listener, const Object* owner = nullptr) {
    readyEvent.Subscribe(owner, [&listener](const std::string& p) { listener.OnAdvertReady(p); });
    startedEvent.Subscribe(owner, [&listener](const std::string& p) { listener.OnAdvertStarted(p); });
    finishedEvent.Subscribe(owner,
                            [&listener](const std::string& p, ShowResult r) { listener.OnAdvertFinished(p, r); });
    errorEvent.Subscribe(owner, [&listener](const std::string& m) { listener.OnAdvertError(m); });
  }

  Event<const std::string&> readyEvent;
  Event<const std::string&> startedEvent;
  Event<const std::string&, ShowResult> finishedEvent;
  Event<const std::string&> errorEvent;
};

const char* ShowResultName(ShowResult result);

}  // namespace engine
