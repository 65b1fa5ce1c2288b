/*
 * Plays clips on a pool of audio sources and hands out handles to loops. Both kinds of sound get a
 * source from GetAudioSource (an idle one, a new one or the oldest one-shot's) and start it
 * through Play. `AudioSources` and `startedAt_` run in parallel, so an entry added to or removed
 * from one must be matched in the other. A SoundHandle does not own its source: the pool may reuse
 * it, which the handle detects by the play count.
 */
#include "game/feedback/sound_controller.h"

#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"

namespace tl::game {

AudioSource* SoundHandle::Source() const {
  AudioSource* source = source_.Get();
  return source && source->PlayCount() == play_ ? source : nullptr;
}

bool SoundHandle::IsPlaying() const {
  const AudioSource* source = Source();
  return source && source->IsPlaying();
}

void SoundHandle::Stop() const {
  if (AudioSource* source = Source()) source->Stop();
}

void SoundHandle::SetVolume(float volume) const {
  if (AudioSource* source = Source()) source->SetVolume(volume);
}

void SoundController::Describe(TypeBuilder<SoundController>& type) {
  type.Field("mute", &SoundController::mute)
      .Field("muteInDebug", &SoundController::muteInDebug)
      .Field("maxAudioSources", &SoundController::maxAudioSources).Positive()
      .Method("PlayAudio", &SoundController::PlayAudio, "clip", "setDelay", "volume")
      .Method("MuteAudio", &SoundController::MuteAudio)
      .Event("onUnmuted", &SoundController::onUnmuted);
}

void SoundController::OnCreate() {
  SingletonForTemplate::OnCreate();
  AudioSources.clear();
  for (AudioSource* source : Object().GetComponentsInChildren<AudioSource>()) AudioSources.emplace_back(source);
  startedAt_.assign(AudioSources.size(), 0.0);
}

void SoundController::Start() {
  if (LevelController* levels = LevelController::Instance())
    levels->onLevelLoaded.AddListener(this, &SoundController::StopAllAudioSource);
  gameController = GameController::Request();
  const GameData* data = gameController ? gameController->GetGameData() : nullptr;
  if (data && data->audioMuted) {
    mute = true;
    StopAllAudioSource();
  }
}

void SoundController::Note(const std::string& line) const {
  if (!muteInDebug) log::Message(line);
}

AudioSource* SoundController::GetAudioSource() {
  AudioSource* candidate = nullptr;
  for (const Ref<AudioSource>& ref : AudioSources) {
    AudioSource* source = ref.Get();
    if (!source) continue;
    if (source->IsPlaying()) {
      Note(source->Object().Name() + " is playing. Continuing...");
    } else {
      // The search goes on after a find, so the last idle source in the pool is the one returned.
      candidate = source;
      Note(source->Object().Name() + " is available. Settling in.");
    }
  }
  if (candidate) return candidate;
  if (static_cast<int32_t>(AudioSources.size()) >= maxAudioSources) {
    fullPool_.Warning("All " + std::to_string(AudioSources.size()) +
                      " audio sources are busy; the one-shot that started first makes way for new sounds");
    // Null when the busy sources are all loops; the callers then drop the new sound.
    return OldestOneShot();
  }
  Note("There are no available Audio Sources. Creating a new one...");
  return &AddAudioSource();
}

AudioSource* SoundController::OldestOneShot() const {
  AudioSource* oldest = nullptr;
  double oldestStart = 0.0;
  for (size_t i = 0; i < AudioSources.size(); ++i) {
    AudioSource* source = AudioSources[i].Get();
    if (!source || source->loop) continue;
    // Strictly less, so equal start times keep the earlier entry. With one-shots begun at 3.0 and
    // 2.0 and a loop at 1.5, the one from 2.0 is taken.
    if (!oldest || startedAt_[i] < oldestStart) {
      oldest = source;
      oldestStart = startedAt_[i];
    }
  }
  return oldest;
}

AudioSource& SoundController::AddAudioSource() {
  SceneObject& object = GetRuntime().CreateObject("New Audio Source", &Object());
  object.GetTransform().SetLocalPosition(Vec3(0.0f));
  AudioSource& source = object.AddComponent<AudioSource>();
  AudioSources.emplace_back(&source);
  startedAt_.push_back(0.0);
  return source;
}

void SoundController::Play(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, float volume) {
  // A source taken over from another sound still has that sound's settings, so all three are set
  // before it plays.
  source.clip = std::move(clip);
  source.loop = loop;
  source.SetVolume(volume);
  source.Play();
  for (size_t i = 0; i < AudioSources.size(); ++i)
    if (AudioSources[i].Get() == &source) startedAt_[i] = GetRuntime().Time();
}

void SoundController::PlayAudio(std::shared_ptr<AudioClip> clip, float setDelay, float volume) {
  if (!clip) {
    log::Error("PlayAudio was given no clip");
    return;
  }
  if (mute) return;
  StartRoutine(PlayAudioCoroutine(std::move(clip), setDelay, volume));
}

Routine SoundController::PlayAudioCoroutine(std::shared_ptr<AudioClip> clip, float delay, float volume) {
  // The source is picked after the wait, so a delayed sound takes no place in the pool until it
  // starts. The clip is held by value and stays alive meanwhile.
  co_await WaitSeconds{delay};
  if (AudioSource* source = GetAudioSource()) Play(*source, std::move(clip), false, volume);
}

SoundHandle SoundController::PlayLoopAudio(std::shared_ptr<AudioClip> clip, float /*setDelay*/, float volume) {
  if (!clip) {
    log::Error("PlayLoopAudio was given no clip");
    return {};
  }
  // `mute` is not checked on this path; a caller that should stay silent has to test it first.
  AudioSource* source = GetAudioSource();
  if (!source) return {};
  Play(*source, std::move(clip), true, volume);
  // Made after Play, so the play count it stores is the one of this loop.
  return SoundHandle(*source);
}

void SoundController::MuteAudio() {
  mute = !mute;
  if (GameData* data = gameController ? gameController->GetGameData() : nullptr) data->audioMuted = mute;
  // `mute` is already cleared when onUnmuted is raised, so a listener can play a sound through
  // PlayAudio.
  if (mute)
    StopAllAudioSource();
  else
    onUnmuted.Raise();
}

// Loops are stopped along with one-shots; an owner that still wants its loop has to ask for a new
// one.
void SoundController::StopAllAudioSource() {
  for (const Ref<AudioSource>& source : AudioSources)
    if (source) source->Stop();
}

}  // namespace tl::game
