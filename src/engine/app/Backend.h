#pragma once
// A platform backend: one folder (headless/, desktop/, web/) implementing this small interface.
// Calls a backend cannot serve log a warning once and return a default; they never crash.
#include <string>

namespace engine {

class App;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // Creates the window, context and audio device as the backend has them.
  virtual bool Init(App& app) = 0;
  // Moves the platform's events (pointer, keys, lifecycle) into the app's engine.
  virtual void PollEvents(App& app) = 0;
  // Real seconds since the previous call.
  virtual double FrameSeconds() = 0;
  // Shows the rendered frame.
  virtual void Present(App& app) {}
  virtual void Shutdown(App& app) {}
  // Opens an http(s) address in the user's browser; false if it cannot.
  virtual bool OpenAddress(const std::string& address);
  // True when some network is up. Answers at once (no network traffic), so a frame may ask.
  virtual bool IsNetworkReachable();
  // How many times the platform has announced that the network came or went (the browser's
  // online and offline events); 0 on platforms that announce nothing and are only asked.
  virtual unsigned NetworkChanges() { return 0; }
};

}  // namespace engine
