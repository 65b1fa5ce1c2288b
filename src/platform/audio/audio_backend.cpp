/*
 * Hands out voice numbers, keeps time for the backends that need no device, and holds the
 * process-wide backend. SilentAudio ends a sound by counting its length down in Advance;
 * RecordingAudio logs each request, then lets SilentAudio carry it out. SetBackend also raises a
 * counter that tells voice holders their numbers are out of date.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

namespace tl {

int AudioBackend::OpenVoice() {
  if (!freeVoices_.empty()) {
    const int voice = freeVoices_.back();
    freeVoices_.pop_back();
    return voice;
  }
  // Room comes before the number is handed out: with 3 voices open, this asks for 4 and returns
  // index 3.
  GrowVoices(voiceCount_ + 1);
  return voiceCount_++;
}

void AudioBackend::CloseVoice(int voice) {
  if (voice < 0 || voice >= voiceCount_) return;
  // Stopped before it joins the free list, so the next owner does not inherit a running sound.
  Stop(voice);
  freeVoices_.push_back(voice);
}

void SilentAudio::Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  if (!Valid(voice)) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  // The length has to be read before the clip is moved from below.
  v.remaining = clip ? clip->Length() : 0.0;
  v.playing = clip != nullptr;
  v.clip = std::move(clip);
  v.loop = loop;
  v.volume = volume;
}

void SilentAudio::Stop(int voice) {
  if (Valid(voice)) voices_[static_cast<size_t>(voice)].playing = false;
}

void SilentAudio::SetVolume(int voice, float volume) {
  if (Valid(voice)) voices_[static_cast<size_t>(voice)].volume = volume;
}

bool SilentAudio::IsPlaying(int voice) const { return Valid(voice) && voices_[static_cast<size_t>(voice)].playing; }

void SilentAudio::Advance(double seconds) {
  if (paused_) return;
  now_ += seconds;
  for (Voice& v : voices_) {
    // A looping voice never counts down. Otherwise 0.5 s left with steps of 0.2 s ends on the
    // third step.
    if (!v.playing || v.loop) continue;
    v.remaining -= seconds;
    if (v.remaining <= 0.0) v.playing = false;
  }
}

void RecordingAudio::Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  requests.push_back({Request::Kind::Play, voice, clip ? clip->Path() : std::string(), loop, volume, Now()});
  SilentAudio::Play(voice, std::move(clip), loop, volume);
}

void RecordingAudio::Stop(int voice) {
  requests.push_back({Request::Kind::Stop, voice, {}, false, 0.0f, Now()});
  SilentAudio::Stop(voice);
}

void RecordingAudio::SetVolume(int voice, float volume) {
  requests.push_back({Request::Kind::Volume, voice, {}, false, volume, Now()});
  SilentAudio::SetVolume(voice, volume);
}

namespace audio {

namespace {
std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend;
  return backend;
}
uint64_t gGeneration = 0;
}  // namespace

AudioBackend* Backend() { return Current().get(); }

std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend) {
  ++gGeneration;
  std::swap(Current(), backend);
  return backend;
}

uint64_t BackendGeneration() { return gGeneration; }

// NaN is tested first because its comparisons are all false, so clamp would let it through.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace audio
}  // namespace tl
