#pragma once
// A sound on a scene object: a clip, looping or once, at a volume, started and stopped by the game. The
// mix is flat (the game's sounds are not positional). Each source has its own voice on the backend from its
// creation to its destruction.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/registry.h"

namespace tl {

class AudioSource final : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& type);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  /// Loudness in [0, 1]; a value outside is taken as the nearest end (NaN as 0).
  float volume = 1.0f;
  bool playOnAwake = false;

  /// Starts the clip from its beginning (nothing without a clip or a backend).
  void Play();
  void Stop();
  bool IsPlaying() const;
  /// Sets `volume` (clamped) and applies it to a sound in progress.
  void SetVolume(float newVolume);
  /// How many times Play was called: tells one use of the source from the next.
  uint64_t PlayCount() const { return plays_; }

  void OnCreate() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  /// This source's voice on the current backend (a new one after the backend was replaced); -1 without one.
  int Voice();
  int VoiceIfCurrent() const;

  int voice_ = -1;
  uint64_t voiceGeneration_ = 0;
  uint64_t plays_ = 0;
};

}  // namespace tl
