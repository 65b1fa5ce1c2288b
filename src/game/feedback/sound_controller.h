#pragma once
// The scene service that plays sound clips through a growing pool of audio sources kept under its own
// object: one-shots (optionally delayed, dropped while muted) and loops (handed back to the caller to stop).
// It owns the sound mute switch, stored in the player's record, and silences the pool whenever a level has
// been loaded. The pool stops growing at `maxAudioSources`: past that a one-shot takes over the source
// whose one-shot started longest ago.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/flow/game_events.h"
#include "game/flow/singleton_for_template.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace tl::game {

class GameController;

/// A loop handed out by the pool. It speaks for its source only while that source still plays this loop:
/// once the loop was stopped and the source went to another sound, the handle does nothing.
class SoundHandle {
 public:
  SoundHandle() = default;
  SoundHandle(AudioSource& source) : source_(&source), play_(source.PlayCount()) {}

  /// The source, while it still plays (or was last given) this sound; nullptr after it went to another.
  AudioSource* Source() const;
  explicit operator bool() const { return Source() != nullptr; }
  bool IsPlaying() const;
  void Stop() const;
  void SetVolume(float volume) const;

 private:
  Ref<AudioSource> source_;
  uint64_t play_ = 0;
};

class SoundController final : public SingletonForTemplate<SoundController> {
 public:
  static void Describe(TypeBuilder<SoundController>& type);

  /// The pool, in the order the sources were found or added.
  std::vector<Ref<AudioSource>> AudioSources;
  Ref<GameController> gameController;
  /// Refuse new one-shot sounds while set.
  bool mute = false;
  /// While set, the pool writes no log lines.
  bool muteInDebug = true;
  /// The pool grows to at most this many sources.
  int32_t maxAudioSources = 24;
  /// Raised when MuteAudio turns the sound back on (scene data plays a confirmation on it).
  GameEvent onUnmuted;

  /// Plays `clip` once after `setDelay` seconds at `volume` (0..1), unless muted.
  void PlayAudio(std::shared_ptr<AudioClip> clip, float setDelay, float volume);
  /// Plays `clip` in a loop at once (muted or not; `setDelay` is not applied) and hands the loop back.
  SoundHandle PlayLoopAudio(std::shared_ptr<AudioClip> clip, float setDelay, float volume);
  /// Toggles the mute switch and stores it in the record; muting stops every pooled source.
  void MuteAudio();

  void OnCreate() override;
  void Start() override;

 private:
  AudioSource* GetAudioSource();
  /// The busy one-shot source that started longest ago, or nullptr when every source plays a loop.
  AudioSource* OldestOneShot() const;
  AudioSource& AddAudioSource();
  void Play(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, float volume);
  Routine PlayAudioCoroutine(std::shared_ptr<AudioClip> clip, float delay, float volume);
  void StopAllAudioSource();
  void Note(const std::string& line) const;

  /// Game time each pooled source was last started, by the source's place in `AudioSources`.
  std::vector<double> startedAt_;
  log::Once fullPool_;
};

}  // namespace tl::game
