/*
 * Turns the state of the registered sources into device calls, once a frame. A source registers
 * when it starts playing; AfterUpdate then moves its voices on and compares each with what the
 * device was last told, so only differences are sent. Play positions live in the source and are
 * not read back from the device, which is why a voice can be started again on another device from
 * where it stands.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/log/Log.h"

namespace engine {

AudioMixer::AudioMixer() : EngineSystem(SystemTurn::Audio), device_(std::make_unique<SilentAudioDevice>()) {}

AudioMixer::~AudioMixer() { device_->Close(); }

AudioMixer& AudioMixer::Get() {
  Engine& e = Engine::Current();
  if (AudioMixer* m = e.GetSystem<AudioMixer>()) return *m;
  return e.AddSystem(std::make_unique<AudioMixer>());
}

AudioMixer* AudioMixer::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioMixer>() : nullptr; }

bool AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return false;
  // Opened while the old device still runs, so a failure leaves the current voices untouched.
  if (!device->Open()) {
    log::Warning("the audio device \"", device->Name(), "\" did not open; sound stays on \"", device_->Name(), "\"");
    return false;
  }
  // Voices on the old device end there; they start again on the new one at the next frame.
  for (auto& ref : sources_)
    if (AudioSource* s = ref.Get()) {
      s->main_.deviceId = 0;
      for (auto& v : s->oneShots_) v.deviceId = 0;
    }
  device_->Close();
  device_ = std::move(device);
  // OnApplicationPause ignores an unchanged state, so a device installed in the background has to
  // be told here.
  if (suspended_) device_->SetSuspended(true);
  log::Info("audio device: ", device_->Name());
  return true;
}

void AudioMixer::Register(AudioSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  sources_.push_back(&source);
}

void AudioMixer::Unregister(AudioSource& source) {
  if (!source.registered_) return;
  source.registered_ = false;
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return r.Get() == &source || !r; });
}

void AudioMixer::ReleaseVoice(AudioDevice::VoiceId id) { device_->StopVoice(id); }

void AudioMixer::OnApplicationPause(bool paused) {
  if (paused == suspended_) return;
  suspended_ = paused;
  device_->SetSuspended(paused);
}

void AudioMixer::AfterUpdate(float) {
  // Zero seconds still leaves the pass running: changed settings reach the device while suspended.
  const double seconds = suspended_ ? 0.0 : Engine::Current().time().unscaledDeltaTime;
  // Sources that start playing during this pass join the next one.
  const auto sources = sources_;
  // Unregister erases from sources_, so the loop has to walk the copy.
  for (const auto& ref : sources) {
    AudioSource* s = ref.Get();
    if (!s) continue;
    s->Advance(seconds);
    Sync(*s);
    // A paused voice stays active, so its source keeps its place here.
    if (!s->main_.active && s->oneShots_.empty()) Unregister(*s);
  }
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  device_->Update();
}

void AudioMixer::Sync(AudioSource& s) {
  if (s.main_.active) SyncVoice(s.main_, s.SettingsFor(s.main_, s.loop), s.paused_);
  for (auto& v : s.oneShots_) SyncVoice(v, s.SettingsFor(v, false), s.paused_);
}

void AudioMixer::SyncVoice(AudioSource::Voice& v, const VoiceSettings& settings, bool paused) {
  if (v.deviceId != 0 && v.restart) {
    device_->StopVoice(v.deviceId);
    v.deviceId = 0;
  }
  // Cleared even without a device voice, since a start uses the current position anyway.
  v.restart = false;
  if (v.deviceId == 0) {
    // A clip still being made: the voice keeps its time silently and is heard from where it is
    // once the clip is ready.
    if (!v.clip->ready()) return;
    v.deviceId = nextVoice_++;
    device_->StartVoice(v.deviceId, v.clip, v.position, settings);
    v.sent = settings;
    // A new voice starts unpaused; if the source is paused, the check below pauses it within this
    // same call.
    v.sentPaused = false;
  } else if (!(settings == v.sent)) {
    device_->UpdateVoice(v.deviceId, settings);
    v.sent = settings;
  }
  if (paused != v.sentPaused) {
    device_->PauseVoice(v.deviceId, paused);
    v.sentPaused = paused;
  }
}

}  // namespace engine
