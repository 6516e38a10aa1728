#pragma once
// The settings screen, one per scene (the menu's and the game's): music and sound on or off with
// their volumes, vibration, the maker's web page and the player's data-privacy page, and in the
// menu a second tab with the credits.
//
// Changes go straight into the live settings record (the settings manager's, see AudioSettings)
// and are announced through the four class-wide events the music and sound managers follow, so
// what is heard changes at once. The interplay of a switch and its slider:
//   - the volume slid to 0 while on switches the sound (or music) off;
//   - the volume raised above 0 while off switches it on;
//   - switched on with the volume at 0, the volume goes to 1 first.
// Turning vibration on vibrates 500 ms as a sample.
//
// The record is written by the settings manager. Closing the screen asks it to save at once
// (once the player's records are loaded, as every save of the data manager), so a change is on
// disk even when the game is then killed without a pause; the data manager's saves write it too.
//
// Lifecycle: Awake claims Instance (a second screen destroys its own object); Start mirrors the
// record into the controls before wiring them, hides the panel (group alpha 0, touch backdrop
// off) and the sign-in row. Open / close set the animation controller's boolean "Open".
// Escape (a phone's back button) closes the screen while it is open.
//
// Where the platform asks the player before it shows notifications (the browser) and has not
// asked yet, the header offers a bell: a touch on it asks, and it goes. The game asks nowhere
// else.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/AudioSettings.h"
#include "ui/toolkit/UI_CustomToggle.h"
#include "ui/toolkit/UI_PanelSelection.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_Settings : public engine::Component {
 public:
  static constexpr int64_t kVibrationSampleMilliseconds = 500;

  static UI_Settings* Instance() { return instance_.Get(); }

  // The settings screen's class-wide events (the music and sound managers subscribe to them).
  static inline engine::Event<bool>& ToggleMusicEvent = AudioSettings::ToggleMusicEvent;
  static inline engine::Event<bool>& ToggleSoundEvent = AudioSettings::ToggleSoundEvent;
  static inline engine::Event<float>& MusicVolumeEvent = AudioSettings::MusicVolumeEvent;
  static inline engine::Event<float>& SoundVolumeEvent = AudioSettings::SoundVolumeEvent;

  // Authored.
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::ui::CanvasGroup> settingsPanelGroup;
  engine::Ref<engine::Animator> settingsAnim;  // boolean "Open"
  engine::Ref<engine::GameObject> touchBack;   // swallows touches behind the open screen
  engine::Ref<UI_Touch> touchBlock;
  engine::Ref<UI_Touch> backButton;
  engine::Ref<UI_Touch> webSiteButton;
  engine::Ref<UI_Touch> dataPrivacyButton;
  engine::Ref<UI_Touch> notificationsButton;           // shown only while the platform may still ask
  engine::Ref<engine::GameObject> selectionContainer;  // the tab buttons
  engine::Ref<UI_PanelSelection> panelSelection;
  engine::Ref<engine::ui::Slider> musicSlider;
  engine::Ref<engine::ui::Slider> soundSlider;
  engine::Ref<UI_CustomToggle> musicToggle;
  engine::Ref<UI_CustomToggle> soundToggle;
  engine::Ref<UI_CustomToggle> vibrationToggle;
  // Reduced motion: no screen shake and no red edge flash when the ship is hit.
  engine::Ref<UI_CustomToggle> reducedMotionToggle;
  // The game-services sign-in: carried, hidden on the first frame and not wired.
  engine::Ref<engine::GameObject> signInContainer;
  engine::Ref<UI_Touch> signInButton;
  engine::Ref<engine::ui::Text> signInText;
  bool isSigning = false;

  void OpenSettings();
  void CloseSettings();
  bool IsOpen() const { return open_; }
  // Offers the tab strip (the credits) exactly when `enable`, and opens its default tab.
  void EnableCredits(bool enable);
  // True while the screen is open and in the frame it was closed: the back key is its own then,
  // so a screen under it (the pause window) leaves that key alone.
  bool OwnsBackKey() const;

  // The buttons' and controls' own steps, also for scripted presses.
  void OpenWebSite();
  void OpenDataPrivacy();
  void AskNotifications();
  void MusicToggleChanged(bool on);
  void MusicSliderChanged(float volume);
  void SoundToggleChanged(bool on);
  void SoundSliderChanged(float volume);
  void VibrationToggleChanged(bool on);
  void ReducedMotionToggleChanged(bool on);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static void OpenAddress(const std::string& address, const char* what);

  bool open_ = false;
  int64_t closedFrame_ = -1;

  static engine::Ref<UI_Settings> instance_;
  static const bool reset_;
};

}  // namespace Korvel
