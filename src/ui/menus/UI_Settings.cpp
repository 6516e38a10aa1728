/*
 * Ties the settings controls to the live GameSettings record. Start fills the controls silently
 * and then subscribes; from then on a control's event runs its handler, which writes the record
 * and, for music and sound, invokes the matching class-wide event. A switch and its slider also
 * drive each other through their controls, and the order of the record writes in the handlers
 * keeps that exchange from looping or overriding the player's volume. Opening and closing change
 * only the panel's state, and closing also saves.
 */
#include "ui/menus/UI_Settings.h"

#include "core/GlobalData.h"
#include "core/Singleton.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"
#include "persistence/DataManager.h"
#include "persistence/SettingsManager.h"
#include "services/Vibration.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

engine::Ref<UI_Settings> UI_Settings::instance_;
// Defined after instance_ because statics in one source file are initialized in order, so the
// reference exists before the callback that empties it is registered.
const bool UI_Settings::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

namespace {
// Returns a reference, so the handlers write into the live record and not into a copy.
GameSettings& Record() { return AudioSettings::Current(); }
}  // namespace

void UI_Settings::Awake() { ClaimSingleInstance(instance_, *this); }

void UI_Settings::Start() {
  if (signInContainer) signInContainer->SetActive(false);

  // The controls take the record's values before any handler listens, so nothing else happens.
  const GameSettings& s = Record();
  if (musicToggle) musicToggle->UpdateSpriteOnly(s.musicOn);
  if (soundToggle) soundToggle->UpdateSpriteOnly(s.soundOn);
  if (vibrationToggle) vibrationToggle->UpdateSpriteOnly(s.vibrationOn);
  if (reducedMotionToggle) reducedMotionToggle->UpdateSpriteOnly(s.reducedMotion);
  if (musicSlider) musicSlider->SetValueWithoutNotify(s.musicVolume);
  if (soundSlider) soundSlider->SetValueWithoutNotify(s.soundVolume);

  if (musicToggle) musicToggle->ChangeValueEvent.Subscribe(this, [this](bool on) { MusicToggleChanged(on); });
  if (soundToggle) soundToggle->ChangeValueEvent.Subscribe(this, [this](bool on) { SoundToggleChanged(on); });
  if (vibrationToggle)
    vibrationToggle->ChangeValueEvent.Subscribe(this, [this](bool on) { VibrationToggleChanged(on); });
  if (reducedMotionToggle)
    reducedMotionToggle->ChangeValueEvent.Subscribe(this, [this](bool on) { ReducedMotionToggleChanged(on); });
  if (musicSlider) musicSlider->onValueChanged.Subscribe(this, [this](float v) { MusicSliderChanged(v); });
  if (soundSlider) soundSlider->onValueChanged.Subscribe(this, [this](float v) { SoundSliderChanged(v); });
  // Vibration keeps a flag of its own, and the silent fill above runs no handler, so it is set
  // here once; VibrationToggleChanged keeps the two in step afterwards.
  Vibration::isOn = s.vibrationOn;

  // The panel is hidden by its alpha while its object is active. OpenSettings plays the animation
  // but does not activate the object, so it relies on this.
  if (settingsPanelGroup) UI_Tool::SetCanvasGroupAlpha(*settingsPanelGroup, 0);
  if (settingsPanel) settingsPanel->SetActive(true);
  if (touchBack) touchBack->SetActive(false);

  if (touchBlock) touchBlock->TouchEvent.Subscribe(this, [this] { CloseSettings(); });
  if (backButton) backButton->TouchEvent.Subscribe(this, [this] { CloseSettings(); });
  if (webSiteButton) webSiteButton->TouchEvent.Subscribe(this, [this] { OpenWebSite(); });
  if (dataPrivacyButton) dataPrivacyButton->TouchEvent.Subscribe(this, [this] { OpenDataPrivacy(); });
  if (notificationsButton) {
    notificationsButton->TouchEvent.Subscribe(this, [this] { AskNotifications(); });
    // Read once, here: the bell's visibility is not worked out again when the screen is opened
    // later.
    const bool mayAsk = engine::PlatformServices::Get().notifications().permission() ==
                        engine::NotificationService::Permission::NotAsked;
    notificationsButton->gameObject().SetActive(mayAsk);
  }
}

void UI_Settings::AskNotifications() {
  // From the player's touch, the one moment a browser lets a page ask.
  engine::PlatformServices::Get().notifications().AskPermission();
  // Hidden without waiting for the player's answer, so the bell goes whether the answer is yes or
  // no.
  if (notificationsButton) notificationsButton->gameObject().SetActive(false);
}

void UI_Settings::Update() {
  if (!open_) return;
  if (engine::Engine::Current().input().GetKeyDown(engine::Input::KeyEscape)) CloseSettings();
}

// Closed in frame 900, the screen still owns the key for the rest of that frame, whichever
// component updates next, and gives it up in frame 901.
bool UI_Settings::OwnsBackKey() const { return open_ || closedFrame_ == engine::Engine::Current().time().frameCount; }

void UI_Settings::OpenSettings() {
  open_ = true;
  if (settingsPanelGroup) settingsPanelGroup->SetBlocksRaycasts(true);
  if (settingsAnim) UI_Tool::AnimOpen(*settingsAnim, true);
  if (touchBack) touchBack->SetActive(true);
}

void UI_Settings::CloseSettings() {
  // Only a real close is stamped; calling this on a closed screen must not claim the back key for
  // the frame.
  if (open_) closedFrame_ = engine::Engine::Current().time().frameCount;
  open_ = false;
  // The window fades out, but touches reach what lies under it at once.
  if (settingsPanelGroup) settingsPanelGroup->SetBlocksRaycasts(false);
  if (settingsAnim) UI_Tool::AnimOpen(*settingsAnim, false);
  if (touchBack) touchBack->SetActive(false);
  // Saved now rather than at the next pause: a desktop or browser player often just closes the
  // window. Not before the records are loaded, like every save (runs on fresh records that
  // must leave the player's files alone never load them).
  if (DataManager::gameLoaded)
    if (SettingsManager* manager = SettingsManager::instance()) manager->Save();
}

void UI_Settings::EnableCredits(bool enable) {
  if (selectionContainer) selectionContainer->SetActive(enable);
  // Also done when disabling: with the tab buttons hidden, the player could not leave a credits
  // page that was still up.
  if (panelSelection) panelSelection->OpenDefaultPanel();
}

// --- music and sound ---

void UI_Settings::MusicToggleChanged(bool on) {
  GameSettings& s = Record();
  // The record still holds the old state here. Switched on from off at volume 0, the slider goes
  // to 1 and its own handler records and announces that volume before the switch is announced
  // below.
  if (!s.musicOn && s.musicVolume <= 0 && musicSlider) musicSlider->SetValue(1);
  s.musicOn = on;
  ToggleMusicEvent.Invoke(on);
}

void UI_Settings::MusicSliderChanged(float volume) {
  GameSettings& s = Record();
  // Stored before the switch is touched: sliding from 0 to 0.3 turns the music on, and
  // MusicToggleChanged then finds 0.3 and leaves it, where a stale 0 would make it jump to 1.
  s.musicVolume = volume;
  MusicVolumeEvent.Invoke(volume);
  if (!musicToggle) return;
  // Compared with the record, so only a mismatch moves the switch: 0.4 to 0.2 while on changes
  // nothing, 0.2 to 0 switches off.
  if (volume <= 0 && s.musicOn)
    musicToggle->SetIsOn(false);
  else if (volume > 0 && !s.musicOn)
    musicToggle->SetIsOn(true);
}

void UI_Settings::SoundToggleChanged(bool on) {
  GameSettings& s = Record();
  // Must come before soundOn is written, or the test for having been off would fail and the sound
  // would come on at volume 0.
  if (!s.soundOn && s.soundVolume <= 0 && soundSlider) soundSlider->SetValue(1);
  s.soundOn = on;
  ToggleSoundEvent.Invoke(on);
}

void UI_Settings::SoundSliderChanged(float volume) {
  GameSettings& s = Record();
  // As with music, the volume is recorded first so that SoundToggleChanged, reached through
  // SetIsOn, sees the new value.
  s.soundVolume = volume;
  SoundVolumeEvent.Invoke(volume);
  if (!soundToggle) return;
  if (volume <= 0 && s.soundOn)
    soundToggle->SetIsOn(false);
  else if (volume > 0 && !s.soundOn)
    soundToggle->SetIsOn(true);
}

// No event goes out for this one; the record is all that changes.
void UI_Settings::ReducedMotionToggleChanged(bool on) { Record().reducedMotion = on; }

void UI_Settings::VibrationToggleChanged(bool on) {
  Record().vibrationOn = on;
  // Set before the sample below, so that it runs with vibration already on.
  Vibration::isOn = on;
  if (on) Vibration::Vibrate(kVibrationSampleMilliseconds);
}

// --- the two pages ---

void UI_Settings::OpenAddress(const std::string& address, const char* what) {
  if (address.empty()) {
    engine::log::Warning(engine::log::Join("no address is set for the ", what));
    return;
  }
  // Only http and https addresses are opened (the application refuses anything else).
  engine::Application::OpenURL(address);
}

void UI_Settings::OpenWebSite() {
  const GlobalData* global = GlobalData::Instance();
  // Without GlobalData an empty address is passed on, which ends in OpenAddress's warning and
  // opens nothing.
  OpenAddress(global ? global->GameData().makerWebPage : std::string(), "maker's web page");
}

void UI_Settings::OpenDataPrivacy() {
  // The address arrives through a callback. Both lambdas capture nothing and OpenAddress is
  // static, so neither reads the screen's members when it runs.
  engine::PlatformServices::Get().usageStatistics().RequestPersonalDataPage(
      [](const std::string& address) { OpenAddress(address, "data privacy page"); },
      [](const std::string& reason) { engine::log::Warning("Failed to get data privacy page URL: " + reason); }, this);
}

}  // namespace Korvel
