/*
 * Static calls that pass the game's requests to the current App, its backend or the shared game
 * time. With no App running they still answer: quitting and opening log a warning, and the network
 * counts as unreachable.
 */
#include "engine/app/Application.h"

#include <cctype>

#include "engine/app/App.h"
#include "engine/app/DataFolder.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

void Application::Quit() {
  if (App* app = App::Current()) {
    app->Quit();
  } else {
    log::Warning("Application::Quit: no application is running");
  }
}

int Application::targetFrameRate() { return GameTime().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates are all stored as -1, the one value that stands for no request.
  GameTime().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

const std::filesystem::path& Application::persistentDataPath() { return app::DataFolder(); }

bool Application::IsOpenableAddress(std::string_view address) {
  size_t hostStart = 0;
  if (StartsWithNoCase(address, "http://"))
    hostStart = 7;
  else if (StartsWithNoCase(address, "https://"))
    hostStart = 8;
  else
    return false;
  if (address.size() == hostStart || address[hostStart] == '/') return false;
  for (char c : address) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and refused
    // as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool Application::OpenURL(const std::string& address) {
  if (!IsOpenableAddress(address)) {
    log::Warning("refused to open \"", address, "\": only http and https addresses are opened");
    return false;
  }
  App* app = App::Current();
  if (!app) {
    log::Warning("cannot open \"", address, "\": no application is running");
    return false;
  }
  return app->backend().OpenAddress(address);
}

NetworkReachability Application::internetReachability() {
  App* app = App::Current();
  if (!app || !app->backend().IsNetworkReachable()) return NetworkReachability::NotReachable;
  // The backend answers only yes or no, so any reachable network is reported as this value and the
  // carrier one is not returned.
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine
