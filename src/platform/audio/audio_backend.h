#pragma once
// Where audio sources play. Each source owns one voice (a mixer channel); the backend grows its channels as
// sources are made. One process-wide backend: the mixer on a device (see sdl_mixer_backend.h), a silent one
// that keeps time in game seconds (headless runs), or the recording one in tests. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tl {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// A voice of its own for a new source, grown into the backend's channels.
  int OpenVoice();
  /// The voice goes back for the next source (stopped first).
  void CloseVoice(int voice);
  /// How many voices the backend has made room for.
  int VoiceCount() const { return voiceCount_; }

  /// Starts `clip` on `voice` from its beginning, replacing what the voice played. Volume in [0, 1].
  virtual void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  /// Sounding, or paused mid-play.
  virtual bool IsPlaying(int voice) const = 0;
  /// Holds every voice where it is (the application went to the background), or lets them go on.
  virtual void SetPaused(bool paused) = 0;
  /// Game time has moved on by `seconds` (the backends that play in game time count it).
  virtual void Advance(double /*seconds*/) {}

 protected:
  /// Room for voices 0 … count - 1 is needed.
  virtual void GrowVoices(int count) = 0;

 private:
  std::vector<int> freeVoices_;
  int voiceCount_ = 0;
};

/// Plays nothing, but each voice is "playing" for its clip's length in game time (forever when looping), so
/// a headless run takes the same decisions as a run with a device.
class SilentAudio : public AudioBackend {
 public:
  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void Advance(double seconds) override;

  /// The clip on a voice (playing or not), its loop flag and volume.
  const AudioClip* ClipOf(int voice) const { return Valid(voice) ? voices_[static_cast<size_t>(voice)].clip.get() : nullptr; }
  bool LoopOf(int voice) const { return Valid(voice) && voices_[static_cast<size_t>(voice)].loop; }
  float VolumeOf(int voice) const { return Valid(voice) ? voices_[static_cast<size_t>(voice)].volume : 0.0f; }
  bool Paused() const { return paused_; }
  /// Game seconds counted so far.
  double Now() const { return now_; }

 protected:
  void GrowVoices(int count) override { voices_.resize(static_cast<size_t>(count)); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playing = false;
    float volume = 1.0f;
    double remaining = 0.0;
  };
  bool Valid(int voice) const { return voice >= 0 && static_cast<size_t>(voice) < voices_.size(); }

  std::vector<Voice> voices_;
  double now_ = 0.0;
  bool paused_ = false;
};

/// The silent backend that also writes down every request, for tests.
class RecordingAudio final : public SilentAudio {
 public:
  struct Request {
    enum class Kind { Play, Stop, Volume } kind;
    int voice = -1;
    std::string clip;  // the clip's path
    bool loop = false;
    float volume = 0.0f;
    double time = 0.0;  // game seconds
  };
  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;

  std::vector<Request> requests;
};

namespace audio {
/// The backend sources play on (nullptr: none, every source silent and idle).
AudioBackend* Backend();
/// Replaces the backend; returns the previous one. Sources made before find their voices anew.
std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);
/// Counts SetBackend calls, so a source knows when its voice belongs to a backend that is gone.
uint64_t BackendGeneration();
/// Volume as a backend takes it: clamped to [0, 1], NaN as 0.
float ClampVolume(float volume);
}  // namespace audio

}  // namespace tl
