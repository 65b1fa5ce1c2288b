/*
 * Plays a clip on a voice taken from the current backend. Voice opens a new one once the backend
 * has been replaced; VoiceIfCurrent only checks, so stopping, volume changes and destruction leave
 * a new backend's voices alone when the number came from an old one.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_world.h"
#include "platform/core/runtime.h"

namespace tl {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume).Range(0, 1)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void AudioSource::OnCreate() {
  AudioWorld::Of(GetRuntime());
  Voice();
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroyed() {
  if (VoiceIfCurrent() >= 0) audio::Backend()->CloseVoice(voice_);
  voice_ = -1;
}

void AudioSource::Play() {
  // Counted before the voice check, so calls without a backend count too.
  ++plays_;
  const int voice = Voice();
  if (voice < 0) return;
  // The field is public and can be set without SetVolume, so it is clamped again here.
  volume = audio::ClampVolume(volume);
  audio::Backend()->Play(voice, clip, loop, volume);
}

void AudioSource::Stop() {
  if (VoiceIfCurrent() >= 0) audio::Backend()->Stop(voice_);
}

bool AudioSource::IsPlaying() const { return VoiceIfCurrent() >= 0 && audio::Backend()->IsPlaying(voice_); }

void AudioSource::SetVolume(float newVolume) {
  volume = audio::ClampVolume(newVolume);
  if (VoiceIfCurrent() >= 0) audio::Backend()->SetVolume(voice_, volume);
}

int AudioSource::Voice() {
  if (voiceGeneration_ != audio::BackendGeneration()) {
    // Recorded even when there is no backend, so -1 stands until the next SetBackend call.
    voiceGeneration_ = audio::BackendGeneration();
    voice_ = audio::Backend() ? audio::Backend()->OpenVoice() : -1;
  }
  return voice_;
}

int AudioSource::VoiceIfCurrent() const {
  return voiceGeneration_ == audio::BackendGeneration() && audio::Backend() ? voice_ : -1;
}

}  // namespace tl
