/*
 * Keeps one shared pointer to the platform's game services and reports changes of sign-in state
 * through two events. Silent and interactive sign-ins end in the same callback, which announces
 * success or starts the single retry.
 */
#include "persistence/GPGSAuthentication.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"

namespace Korvel::GPGS {

engine::GameServices* GPGSAuthentication::platform = nullptr;
engine::Event<> GPGSAuthentication::OnSignIn;
engine::Event<> GPGSAuthentication::OnSignOff;
bool GPGSAuthentication::forceSignInOnce = false;
const bool GPGSAuthentication::reset_ = engine::Engine::RegisterClassReset([] {
  platform = nullptr;
  OnSignIn.Clear();
  OnSignOff.Clear();
  forceSignInOnce = false;
});

bool GPGSAuthentication::IsSignedIn() { return platform && platform->IsAuthenticated(); }

void GPGSAuthentication::Init() {
  // Activation happens only while the pointer is null; later calls go straight to the silent
  // sign-in.
  if (!platform) {
    engine::GameServices& services = engine::PlatformServices::Get().gameServices();
    services.Activate(/*enableSavedGames=*/true, /*debugLog=*/true);
    platform = &services;
  }
  platform->Authenticate(/*silent=*/true, &SignInCallback);
}

void GPGSAuthentication::SignIn() {
  if (!platform) platform = &engine::PlatformServices::Get().gameServices();
  if (!platform->IsAuthenticated()) {
    platform->Authenticate(/*silent=*/false, &SignInCallback);
    return;
  }
  platform->SignOut();
  OnSignOff.Invoke();
}

void GPGSAuthentication::SignInCallback(bool success, const std::string& message) {
  if (success) {
    OnSignIn.Invoke();
    // The pointer is tested again because a class reset can clear it while a sign-in is pending.
    if (platform) platform->SetPopupPosition(engine::PopupPosition::Top);
    engine::log::Info("GPGS: AUTHENTICATION SUCCEEDED");
    return;
  }
  engine::log::Error("GPGS: AUTHENTICATION FAILED: ", message);
  if (!forceSignInOnce) {
    // Set before the retry, so that a second failure, even one reported inside the call, cannot
    // start another.
    forceSignInOnce = true;
    SignIn();
  }
}

}  // namespace Korvel::GPGS
