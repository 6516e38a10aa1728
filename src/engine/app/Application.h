#pragma once
// Application: what the game may ask of the program it runs in — quit, the frame rate it would
// like, the persistent data folder, opening a web address, and whether a network is reachable.
// Everything goes through the running App's backend, so desktop, web and headless each answer
// in their own way. Pause, resume and quit reach components as OnApplicationPause /
// OnApplicationQuit (see Component.h).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  // Asks the running App to stop after this frame (OnApplicationQuit follows).
  static void Quit();
  // Frames per second the game asks for; -1 leaves it to the platform.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static const std::filesystem::path& persistentDataPath();
  // Opens an http or https address in the user's browser. Anything else — another scheme, a
  // space or control character, no host — is refused with a warning. False when refused or
  // when the platform could not open it.
  static bool OpenURL(const std::string& address);
  // The check OpenURL makes: "http://" or "https://" (any case), then a host, and no spaces or
  // control characters anywhere.
  static bool IsOpenableAddress(std::string_view address);
  static NetworkReachability internetReachability();
};

}  // namespace engine
