#include "engine/audio/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AlsaQuiet.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// More voices than this at once are not heard anyway; it keeps within every driver's limit.
constexpr size_t kMaxSources = 64;

}  // namespace

OpenAlDevice::~OpenAlDevice() { Close(); }

bool OpenAlDevice::Open() {
  if (device_) return true;
  ALCdevice* device = nullptr;
  {
    AlsaQuiet quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    log::Warning("no sound device can be opened (OpenAL); the game plays without sound");
    return false;
  }
#ifdef __EMSCRIPTEN__
  const ALCint* attributes = nullptr;  // Web Audio has no such settings (and refuses unknown ones)
#else
  // The sounds are flat and dry: no effect sends. OpenAL Soft keeps room for every send in each
  // of its 256 voices (0.8 MB for its default of two).
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    log::Warning("the sound device opened but gives no OpenAL context (error ", alcGetError(device),
                 "); the game plays without sound");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
  alGetError();
  return true;
}

void OpenAlDevice::Close() {
  if (!device_) return;
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    EndStream(v);
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
  }
  voices_.clear();
  if (!freeSources_.empty()) alDeleteSources(ALsizei(freeSources_.size()), freeSources_.data());
  freeSources_.clear();
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(context_));
  alcCloseDevice(Dev(device_));
  device_ = context_ = nullptr;
}

void OpenAlDevice::CheckError(const char* what) {
  ALenum e = alGetError();
  if (e != AL_NO_ERROR) log::Warning("OpenAL error ", e, " while ", what);
}

unsigned OpenAlDevice::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
  if (it != buffers_.end()) {
    // An earlier clip lived at this address; its buffer is no one's now.
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  // The clip is 16-bit already: OpenAL copies it as it stands.
  const std::span<const int16_t> pcm = clip->samples();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               ALsizei(pcm.size() * sizeof(int16_t)), clip->frequency());
  CheckError("loading a sound");
  buffers_[clip.get()] = {clip, id};
  return id;
}

unsigned OpenAlDevice::TakeSource() {
  if (!freeSources_.empty()) {
    unsigned s = freeSources_.back();
    freeSources_.pop_back();
    return s;
  }
  if (voices_.size() >= kMaxSources) return 0;
  ALuint s = 0;
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s, AL_POSITION, 0, 0, 0);
  return s;
}

void OpenAlDevice::ApplySettings(unsigned source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, std::clamp(s.gain, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.0f));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  // Panned by position on a unit circle round the listener (sources are listener-relative, at
  // distance 1, so the distance model leaves the gain alone): equal loudness across the field.
  const float pan = std::clamp(s.pan, -1.0f, 1.0f);
  alSource3f(source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
}

void OpenAlDevice::StartVoice(VoiceId id, const AudioClipPtr& clip, double offsetSeconds,
                              const VoiceSettings& settings) {
  if (!device_ || !clip || clip->frameCount() == 0) return;
  unsigned source = TakeSource();
  if (!source) {
    if (!warnedSources_) log::Warning("too many sounds at once; some play silent");
    warnedSources_ = true;
    return;
  }
  Voice& v = voices_[id] = Voice{};
  v.source = source;
  v.clip = clip;
  ApplySettings(source, settings);
  const double offset = std::clamp(offsetSeconds, 0.0, clip->length());
  if (clip->streamed() || clip->length() > kStreamAbove) {
    // The source does not loop itself: the stream goes round to the start.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    v.loop = settings.loop;
    v.nextFrame = std::min(size_t(offset * clip->frequency()), clip->frameCount() - 1);
    if (clip->streamed()) v.maker = clip->OpenStream(v.nextFrame);
    v.stream.resize(kStreamBuffers);
    alGenBuffers(kStreamBuffers, v.stream.data());
    for (unsigned buffer : v.stream)
      if (FillStream(v, buffer)) alSourceQueueBuffers(source, 1, &buffer);
  } else {
    alSourcei(source, AL_BUFFER, ALint(BufferFor(clip)));
    alSourcef(source, AL_SEC_OFFSET, float(offset));
  }
  if (!suspended_) alSourcePlay(source);
  CheckError("starting a sound");
  ReleaseUnusedBuffers();
}

bool OpenAlDevice::FillStream(Voice& v, unsigned buffer) {
  const AudioClip& clip = *v.clip;
  if (v.nextFrame >= clip.frameCount()) {
    if (!v.loop) return false;
    v.nextFrame = 0;
  }
  // Up to the clip's end: a stream that loops starts its next buffer at the beginning.
  const size_t frames = std::min(size_t(kStreamSeconds * clip.frequency()) + 1, clip.frameCount() - v.nextFrame);
  std::span<const int16_t> pcm;
  if (v.maker) {
    // Made now. The stream goes round by itself, in step with nextFrame.
    v.pcm.resize(frames * size_t(clip.channels()));
    v.maker->Read(v.pcm);
    pcm = v.pcm;
  } else {
    pcm = clip.samples().subspan(v.nextFrame * size_t(clip.channels()), frames * size_t(clip.channels()));
  }
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               ALsizei(pcm.size() * sizeof(int16_t)), clip.frequency());
  v.nextFrame += frames;
  return true;
}

void OpenAlDevice::EndStream(Voice& v) {
  if (v.stream.empty()) return;
  alSourcei(v.source, AL_BUFFER, 0);  // takes the queue off the stopped source
  alDeleteBuffers(ALsizei(v.stream.size()), v.stream.data());
  v.stream.clear();
}

void OpenAlDevice::Update() {
  for (auto& [id, v] : voices_) {
    if (v.stream.empty()) continue;
    ALint done = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &done);
    for (; done > 0; --done) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(v.source, 1, &buffer);
      if (FillStream(v, buffer)) alSourceQueueBuffers(v.source, 1, &buffer);
    }
    // A frame longer than the queue (a stall) let the source run dry and stop: it goes on.
    ALint state = 0, queued = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0 && !v.paused && !suspended_) alSourcePlay(v.source);
  }
  CheckError("streaming a sound");
}

void OpenAlDevice::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  ApplySettings(v.source, settings);
  if (!v.stream.empty()) {
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    v.loop = settings.loop;
  }
}

void OpenAlDevice::PauseVoice(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  if (suspended_) return;
  paused ? alSourcePause(it->second.source) : alSourcePlay(it->second.source);
}

void OpenAlDevice::StopVoice(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  EndStream(it->second);
  alSourcei(it->second.source, AL_BUFFER, 0);
  freeSources_.push_back(it->second.source);
  voices_.erase(it);
}

void OpenAlDevice::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  for (auto& [id, v] : voices_) {
    if (v.paused) continue;
    suspended ? alSourcePause(v.source) : alSourcePlay(v.source);
  }
}

bool OpenAlDevice::IsVoicePlaying(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  ALint state = 0;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Buffers of clips nobody holds any more (and no voice plays) are freed.
void OpenAlDevice::ReleaseUnusedBuffers() {
  std::erase_if(buffers_, [&](auto& kv) {
    if (!kv.second.clip.expired()) return false;
    alDeleteBuffers(1, &kv.second.id);
    return true;
  });
}

}  // namespace engine
