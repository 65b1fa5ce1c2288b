// Audio sources on the recording backend: a voice each, playing for the clip's length in game time (a loop
// until stopped), volume kept in range, and held while the application is paused.
#include <cmath>
#include <limits>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "support/headless_fixture.h"

namespace tl::testing {
namespace {

class AudioSourceTest : public HeadlessTest {
 protected:
  AudioSourceTest() {
    auto owned = std::make_unique<RecordingAudio>();
    // Kept before ownership moves to the audio system, so the tests can still read the recording.
    backend = owned.get();
    audio::SetBackend(std::move(owned));
    std::string error;
    clip = audio::DecodeClip(audio::EncodeWav(std::vector<int16_t>(4410), 44100, 1), error);  // 0.1 s
  }
  ~AudioSourceTest() override {
    // The world is shut down first, while the backend its sources hold voices on still exists.
    Shutdown();
    audio::SetBackend(nullptr);
  }
  AudioSource& MakeSource(const char* name = "Source") {
    SceneObject& object = World().CreateObject(name);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    return source;
  }

  // Not owned; it points at nothing valid once another backend, or none, has been set.
  RecordingAudio* backend = nullptr;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, AOneShotPlaysForTheClipsLengthAndALoopUntilStopped) {
  AudioSource& once = MakeSource();
  AudioSource& looped = MakeSource();
  looped.loop = true;
  once.Play();
  looped.Play();
  Advance(0.05);
  EXPECT_TRUE(once.IsPlaying());
  // 0.15 s have passed in all, beyond the clip's 0.1 s.
  Advance(0.1);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looped.IsPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVoiceAndADestroyedSourceGivesItsVoiceBack) {
  AudioSource& first = MakeSource();
  AudioSource& second = MakeSource();
  // Voices are taken when the sources are made, before anything plays.
  EXPECT_EQ(backend->VoiceCount(), 2);
  first.Play();
  second.Play();
  ASSERT_EQ(backend->requests.size(), 2u);
  EXPECT_NE(backend->requests[0].voice, backend->requests[1].voice);

  Destroy(first.Object());
  Step();
  AudioSource& third = MakeSource();
  EXPECT_EQ(backend->VoiceCount(), 2) << "the freed voice is handed out again";
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_FALSE(third.IsPlaying()) << "the reused voice was stopped when its source went";
}

TEST_F(AudioSourceTest, VolumeIsKeptInRange) {
  // NaN needs care of its own: its comparisons are false, so a plain clamp would let it through,
  // but it must become silence. Infinity is simply limited to 1.
  const struct {
    float given;
    float applied;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f}};
  AudioSource& source = MakeSource();
  for (const auto& c : cases) {
    // Two ways in: a value written straight to the field is limited when it is played, while
    // SetVolume changes the sound already playing and stores the limited value back in the field.
    source.volume = c.given;
    source.Play();
    EXPECT_EQ(backend->requests.back().volume, c.applied) << c.given;
    source.SetVolume(c.given);
    EXPECT_EQ(backend->requests.back().volume, c.applied) << c.given;
    EXPECT_EQ(source.volume, c.applied) << c.given;
  }
}

TEST_F(AudioSourceTest, APausedApplicationHoldsEverySound) {
  AudioSource& source = MakeSource();
  source.Play();
  World().NotifyApplicationPause(true);
  // Five times the clip's length, so a sound that was not held would have ended.
  Advance(0.5);
  EXPECT_TRUE(backend->Paused());
  EXPECT_TRUE(source.IsPlaying()) << "held where it was, not run out";
  World().NotifyApplicationPause(false);
  // Longer than the whole clip, so it ends however little had played before the pause.
  Advance(0.15);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, WithoutABackendSourcesAreSilentAndIdle) {
  AudioSource& source = MakeSource();
  // The source still holds a voice from the backend removed here, so neither Play nor the later
  // step may use it.
  audio::SetBackend(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  Step();
}

TEST_F(AudioSourceTest, ASourceMadeBeforeTheBackendWasReplacedPlaysOnTheNewOne) {
  AudioSource& source = MakeSource();
  auto replacement = std::make_unique<RecordingAudio>();
  // The object stays where it is when the unique pointer is moved, so this reference remains good.
  RecordingAudio& now = *replacement;
  audio::SetBackend(std::move(replacement));
  source.Play();
  // The source's first voice came from the old backend; it has to get one from the new backend for
  // this request.
  ASSERT_EQ(now.requests.size(), 1u);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace tl::testing
