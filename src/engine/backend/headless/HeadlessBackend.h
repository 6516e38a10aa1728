#pragma once
// Headless: no window, no GPU, no sound device. Every frame lasts exactly frameSeconds of real
// time, however fast the CPU runs it, so runs are repeatable. Touches are scripted and go into
// the same input path the window backends feed.
#include <string>
#include <vector>

#include "engine/app/Backend.h"
#include "engine/math/Math.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}

  const char* Name() const override { return "headless"; }
  bool Init(App& app) override { return true; }
  void PollEvents(App& app) override {}
  double FrameSeconds() override { return frameSeconds_; }
  bool IsNetworkReachable() override { return networkReachable; }
  unsigned NetworkChanges() override { return networkChanges; }
  // There is no browser: the addresses the game opened are kept for tests to read.
  bool OpenAddress(const std::string& address) override {
    openedAddresses.push_back(address);
    return true;
  }

  void SetFrameSeconds(double s) { frameSeconds_ = s; }

  // Settable: a plain change is found by the next question, as on the desktop; AnnounceNetwork
  // also announces it, as the browser does.
  bool networkReachable = true;
  unsigned networkChanges = 0;
  void AnnounceNetwork(bool reachable) {
    networkReachable = reachable;
    ++networkChanges;
  }
  std::vector<std::string> openedAddresses;

 private:
  double frameSeconds_;
};

}  // namespace engine
