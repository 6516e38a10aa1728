/*
 * Mixes the playing voices into SDL's audio stream, with work split between the main thread and
 * SDL's callback. Commands such as StartVoice and UpdateVoice change the voice table under the
 * mutex, and the callback takes the same mutex to add the voices into its output block. Streamed
 * clips take another path: Fill makes samples into a ring on the main thread, first from
 * StartVoice and then from Update, and MixVoice consumes them. Open must succeed before voices can
 * start, and Update has to run regularly or streamed voices run dry.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "engine/audio/AlsaQuiet.h"
#include "engine/audio/EqualPowerPan.h"
#include "engine/log/Log.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
  if (device_) return true;
  // A lost device leaves SDL's audio subsystem initialised. Closing first gives that reference
  // back, so the init below doesn't add a second one.
  if (lost_) Close();  // what is left of the lost device
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning("no sound: SDL audio cannot start (", SDL_GetError(), "); the game plays without sound");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kCallbackFrames;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = 0;
  {
    AlsaQuiet quiet;
    // No changes allowed: SDL converts our stream to what the hardware takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!device) {
    log::Warning("no sound device can be opened (SDL audio", driver ? std::string(", ") + driver : std::string(),
                 ": ", SDL_GetError(), "); the game plays without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  driverName_ = driver ? driver : "";
  frequency_ = have.freq;
  lost_ = false;
  {
    std::lock_guard lock(mutex_);
    device_ = device;
  }
  // SDL opens a device paused, so the callback starts here. While suspended it stays paused, and
  // SetSuspended(false) starts it later.
  if (!suspended_) SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (!device_ && !lost_) return;
  // After SDL_Quit (the backend's shutdown) SDL has closed the device itself.
  if (device_ && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(device_);  // waits for the callback
  device_ = 0;
  voices_.clear();
  lost_ = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Needs v.clip set and the device open, as it reads the clip's format and frequency_. A voice
// already in the table must be changed under the mutex.
void SdlAudioDevice::Apply(Voice& v, const VoiceSettings& s) const {
  const float gain = std::clamp(s.gain, 0.0f, 1.0f);
  if (v.clip->channels() == 2) {
    v.gainLeft = v.gainRight = gain;
  } else {
    const PanGains side = EqualPowerPan(s.pan);
    v.gainLeft = gain * side.left;
    v.gainRight = gain * side.right;
  }
  // A 22050 Hz clip on a 44100 Hz device at pitch 1 steps 0.5 clip frames per output frame. Pitch
  // 0 becomes 0.01, so the voice creeps on rather than standing still.
  v.step = double(v.clip->frequency()) / frequency_ * std::clamp(s.pitch, 0.01f, 8.0f);
  v.loop = s.loop;
}

void SdlAudioDevice::Fill(Ring& ring, const AudioClip& clip, bool loop) {
  const size_t channels = size_t(clip.channels());
  for (;;) {
    const uint64_t written = ring.written.load(std::memory_order_relaxed);
    // Both counters only grow, so their difference is the number of frames waiting. The acquire
    // pairs with the callback's release: slots are overwritten only after it has finished reading
    // them.
    const size_t room = ring.capacity - size_t(written - ring.read.load(std::memory_order_acquire));
    if (room == 0) return;
    if (ring.nextFrame >= clip.frameCount()) {
      if (!loop) {
        ring.ended.store(true, std::memory_order_release);
        return;
      }
      ring.nextFrame = 0;  // the stream goes round by itself, in step
    }
    ring.ended.store(false, std::memory_order_relaxed);
    const size_t at = size_t(written % ring.capacity);
    // One pass stops at the ring's physical end. With capacity 44100, written 66150 and room
    // 30000, it starts at slot 22050, makes 22050 frames, and the next pass puts the other 7950 at
    // slot 0.
    const size_t frames = std::min({room, clip.frameCount() - ring.nextFrame, ring.capacity - at});
    ring.maker->Read(std::span<int16_t>(ring.pcm.data() + at * channels, frames * channels));
    ring.nextFrame += frames;
    // Published after the samples are in place, so the callback never counts frames that are still
    // being made.
    ring.written.store(written + frames, std::memory_order_release);
  }
}

void SdlAudioDevice::StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds,
                                const VoiceSettings& settings) {
  if (!device_ || !clip || clip->frameCount() == 0) return;
  if (voices_.size() >= kMaxVoices) {
    if (!warnedVoices_) log::Warning("too many sounds at once; some play silent");
    warnedVoices_ = true;
    return;
  }
  Voice v;
  v.clip = clip;
  Apply(v, settings);
  const double offset = std::clamp(offsetSeconds, 0.0, clip->length());
  if (clip->streamed()) {
    v.ring = std::make_unique<Ring>();
    Ring& ring = *v.ring;
    // An offset at the clip's very end would give one frame too many, hence the cap at the last
    // frame. Empty clips were turned away above, so the subtraction can't wrap.
    ring.nextFrame = std::min(size_t(offset * clip->frequency()), clip->frameCount() - 1);
    ring.maker = clip->OpenStream(ring.nextFrame);
    ring.capacity = size_t(kStreamSeconds * clip->frequency());
    ring.pcm.resize(ring.capacity * size_t(clip->channels()));
    Fill(ring, *clip, v.loop);  // heard at once
  } else {
    v.position = offset * clip->frequency();
  }
  // The voice is built and its ring filled before locking, so making the first samples doesn't
  // hold up the callback.
  std::lock_guard lock(mutex_);
  voices_.insert_or_assign(id, std::move(v));
}

void SdlAudioDevice::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it != voices_.end()) Apply(it->second, settings);
}

void SdlAudioDevice::PauseVoice(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  if (it != voices_.end()) it->second.paused = paused;
}

void SdlAudioDevice::StopVoice(VoiceId id) {
  decltype(voices_)::node_type gone;  // its clip and stream are let go after the lock
  // Locals are destroyed in reverse order, so the lock, declared second, is released before the
  // node is freed. An unknown id extracts an empty node and nothing happens.
  std::lock_guard lock(mutex_);
  gone = voices_.extract(id);
}

void SdlAudioDevice::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  // The whole device is paused and the voices' own paused flags stay as they are, so resuming
  // brings back just those that were playing.
  if (device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

void SdlAudioDevice::Update() {
  if (!device_) return;
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    log::Warning("the sound device was lost (SDL audio, ", driverName_, "); the game plays on without sound");
    // Closed before taking the mutex: closing waits for the callback, which may itself be waiting
    // for that mutex.
    SDL_CloseAudioDevice(device_);
    decltype(voices_) gone;
    {
      std::lock_guard lock(mutex_);
      device_ = 0;
      gone.swap(voices_);
    }
    lost_ = true;  // Close still ends SDL audio
    return;
  }
  // Only this thread changes the table, so it reads it without the lock; the rings take care
  // of themselves.
  for (auto& [id, v] : voices_)
    if (v.ring) Fill(*v.ring, *v.clip, v.loop);
}

// Counts paused and played-out voices too; a finished voice keeps its place until StopVoice.
size_t SdlAudioDevice::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  auto it = voices_.find(id);
  return it != voices_.end() && !it->second.done && !it->second.paused && !suspended_;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / int(2 * sizeof(float));
  // Mix adds to what is there, so the block must start as silence.
  std::memset(stream, 0, size_t(bytes));
  std::lock_guard lock(device->mutex_);
  device->Mix(out, frames);
}

void SdlAudioDevice::Mix(float* out, int frames) {
  for (auto& [id, v] : voices_)
    if (!v.paused && !v.done) MixVoice(v, out, frames);
  // Clamped after the whole sum, so voices can cancel out first: 0.8 + 0.8 - 0.7 gives 0.9
  // untouched, where clamping on the way would give 0.3.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioDevice::MixVoice(Voice& v, float* out, int frames) {
  constexpr float kScale = 1.0f / 32768.0f;
  const bool stereo = v.clip->channels() == 2;
  const size_t channels = stereo ? 2 : 1;
  const float gl = v.gainLeft * kScale, gr = v.gainRight * kScale;
  // Adds frame a and b of the source, weighed t towards b, to the output frame.
  auto add = [&](float* o, const int16_t* a, const int16_t* b, float t) {
    if (stereo) {
      o[0] += (float(a[0]) + (float(b[0]) - float(a[0])) * t) * gl;
      o[1] += (float(a[1]) + (float(b[1]) - float(a[1])) * t) * gr;
    } else {
      const float s = float(a[0]) + (float(b[0]) - float(a[0])) * t;
      o[0] += s * gl;
      o[1] += s * gr;
    }
  };
  static constexpr int16_t kSilence[2] = {0, 0};

  if (!v.ring) {
    const std::span<const int16_t> pcm = v.clip->samples();
    const size_t count = pcm.size() / channels;
    if (count == 0) {
      v.done = true;
      return;
    }
    // Frame n of the clip, or of its next round when it loops, or silence past its end.
    auto frame = [&](size_t n) -> const int16_t* {
      // Reached through n + 1 at the last frame: a loop blends into frame 0, a clip that ends
      // blends into silence.
      if (n >= count) {
        if (!v.loop) return kSilence;
        n %= count;
      }
      return &pcm[n * channels];
    };
    for (int f = 0; f < frames; ++f) {
      if (v.position >= double(count)) {
        if (!v.loop) {
          v.done = true;
          return;
        }
        // Keeps the overshoot so the loop stays in time: with 100 frames, position 100.5 becomes
        // 0.5.
        v.position = std::fmod(v.position, double(count));
      }
      const size_t n = size_t(v.position);
      add(out + 2 * f, frame(n), frame(n + 1), float(v.position - double(n)));
      v.position += v.step;
    }
    return;
  }

  Ring& ring = *v.ring;
  // Read the other way round, the main thread could add the last frames and set the flag in
  // between, and the voice would finish with those frames unplayed.
  const bool ended = ring.ended.load(std::memory_order_acquire);  // before `written`: all of it is there
  const uint64_t head = ring.read.load(std::memory_order_relaxed);
  const size_t available = size_t(ring.written.load(std::memory_order_acquire) - head);
  auto frame = [&](size_t i) { return &ring.pcm[size_t((head + i) % ring.capacity) * channels]; };
  for (int f = 0; f < frames; ++f) {
    const size_t i = size_t(v.position);
    if (i >= available) {
      // Played out, or the main thread is behind: the stream holds until it catches up.
      if (ended) v.done = true;
      break;
    }
    // When the following frame isn't made yet, the current one stands in for it, avoiding a dip
    // towards silence in mid-stream.
    const int16_t* next = i + 1 < available ? frame(i + 1) : ended ? kSilence : frame(i);
    add(out + 2 * f, frame(i), next, float(v.position - double(i)));
    v.position += v.step;
  }
  // A fast voice can step past what is there. At step 2 with 5 frames available it plays 0, 2 and
  // 4 and reaches 6; 5 are used up and position 1 carries over into the frames still to come.
  const size_t used = std::min(size_t(v.position), available);
  v.position -= double(used);
  // Stored after the last sample is read, since it lets Fill reuse those slots.
  ring.read.store(head + used, std::memory_order_release);
}

}  // namespace engine
