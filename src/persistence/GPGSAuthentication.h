#pragma once
// Sign-in to the game-services platform (the local stand-in keeps its saved games in the data
// folder). Carried but dormant: nothing in the game's flow calls Init, and the menu's
// game-services button and the settings' sign-in row stay hidden.
//   Init(): the client made once (saved games on, debug log on), then a silent sign-in.
//   SignIn(): signs in interactively, or, when signed in, signs out (OnSignOff).
// A failed sign-in is logged and retried interactively once per run.
#include "engine/core/Event.h"

namespace engine {
class GameServices;
}

namespace Korvel::GPGS {

class GPGSAuthentication {
 public:
  static engine::GameServices* platform;
  static engine::Event<> OnSignIn;
  static engine::Event<> OnSignOff;
  static bool forceSignInOnce;

  static bool IsSignedIn();
  static void Init();
  static void SignIn();

 private:
  static void SignInCallback(bool success, const std::string& message);
  static const bool reset_;
};

}  // namespace Korvel::GPGS
