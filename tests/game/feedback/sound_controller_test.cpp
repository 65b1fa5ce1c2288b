// The sound pool on the recording backend: muting (requested, stored and restored), which source a request
// gets and when the pool grows, the level-load silence, and the pool's limits (its cap, clips, volume and
// loops handed back after they were stopped).
#include <cmath>
#include <limits>

#include "game/feedback/sound_controller.h"
#include "game/flow/level_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/wav_file.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

using Kind = RecordingAudio::Request::Kind;

// Runs the sound pool on a recording backend and looks at it from two sides: the requests the
// backend received and the sources that report they are playing. MakeSounds builds the game
// controller, the level controller and the pool, then runs a frame, after which the pool has its
// sources and the stored mute switch. A loop plays at once, but the tests run a frame after
// PlayAudio before they look for a one-shot. Clip makes silence at 8000 samples a second, so 0.2 s
// is 1600 samples, and its path serves as the name in the checks.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
  std::string error;
  auto clip = audio::DecodeClip(audio::EncodeWav(std::vector<int16_t>(static_cast<size_t>(seconds * 8000)), 8000, 1), error);
  clip->SetPath(name);
  return clip;
}

class SoundControllerTest : public testing::GameTest {
 protected:
  SoundControllerTest() {
    auto owned = std::make_unique<RecordingAudio>();
    // The audio module receives the backend just below; this pointer is a view for reading the
    // requests.
    backend = owned.get();
    audio::SetBackend(std::move(owned));
    frameStep = 0.05;
  }
  ~SoundControllerTest() override {
    // The world goes first, so that sources torn down with it still find a backend; `backend` must
    // not be used after the next line.
    Shutdown();
    audio::SetBackend(nullptr);
  }

  /// The game and level controllers, then a sound pool with `sources` sources placed under it.
  SoundController& MakeSounds(int sources = 0, bool logging = false) {
    game = &MakeController();
    SceneObject& levelObject = World().BeginBuild("Levels");
    levels = &levelObject.AddComponent<LevelController>();
    // A loaded level silences the pool, so none may load by itself in the middle of a test.
    levels->autoLoad = false;
    World().EndBuild(levelObject);

    SceneObject& root = World().BeginBuild("Sounds");
    // Names count from 1 and the pool from 0: AudioSources[2] is "Source 3".
    for (int i = 1; i <= sources; ++i) World().CreateObject("Source " + std::to_string(i), &root).AddComponent<AudioSource>();
    SoundController& sounds = root.AddComponent<SoundController>();
    // The field has the opposite sense of the parameter: true keeps the pool's messages out of the
    // log.
    sounds.muteInDebug = !logging;
    World().EndBuild(root);
    Step();
    return sounds;
  }
  /// The clips of the sources playing now, in pool order.
  std::vector<std::string> Playing(const SoundController& sounds) const {
    std::vector<std::string> out;
    for (const Ref<AudioSource>& s : sounds.AudioSources)
      if (s->IsPlaying()) out.push_back(s->clip->Path());
    return out;
  }
  int Plays() const {
    int n = 0;
    for (const auto& r : backend->requests) n += r.kind == Kind::Play;
    return n;
  }

  RecordingAudio* backend = nullptr;
  GameController* game = nullptr;
  LevelController* levels = nullptr;
  const std::shared_ptr<AudioClip> tap = Clip("tap", 0.2);
  const std::shared_ptr<AudioClip> jingle = Clip("jingle", 1.0);
  const std::shared_ptr<AudioClip> winch = Clip("winch", 0.5);
};

TEST_F(SoundControllerTest, MutingDropsNewOneShotsButNotLoopsNorOneShotsAlreadyWaiting) {
  SoundController& sounds = MakeSounds(2);
  // Asked for before the mute but still waiting out its 0.3 s delay when the mute comes.
  sounds.PlayAudio(jingle, 0.3f, 1.0f);
  sounds.MuteAudio();
  sounds.PlayAudio(tap, 0.0f, 1.0f);
  const SoundHandle loop = sounds.PlayLoopAudio(winch, 5.0f, 1.0f);
  EXPECT_TRUE(loop.IsPlaying()) << "a loop plays while muted, and at once whatever its delay";
  // Passes the 0.3 s delay while the jingle, one second long, is still playing. The loop took the
  // second source, so the jingle gets the first.
  Advance(0.35);
  EXPECT_EQ(Playing(sounds), (std::vector<std::string>{"jingle", "winch"}))
      << "the muted tap was dropped; the jingle asked for before the mute plays when its delay ends";
}

TEST_F(SoundControllerTest, MutingStopsEverySourceIsStoredAndUnmutingStopsNothing) {
  SoundController& sounds = MakeSounds(2);
  sounds.PlayAudio(jingle, 0.0f, 1.0f);
  sounds.PlayLoopAudio(winch, 0.0f, 1.0f);
  Step();
  int unmuted = 0;
  sounds.onUnmuted.AddListener(&World().CreateObject("Listener"), "count", [&] { ++unmuted; });
  sounds.MuteAudio();
  EXPECT_TRUE(Playing(sounds).empty());
  EXPECT_TRUE(game->GetGameData()->audioMuted);
  EXPECT_EQ(unmuted, 0);
  // Started while muted, to show that turning the sound back on leaves a running sound alone.
  const SoundHandle loop = sounds.PlayLoopAudio(winch, 0.0f, 1.0f);
  sounds.MuteAudio();
  EXPECT_FALSE(game->GetGameData()->audioMuted);
  EXPECT_EQ(unmuted, 1) << "turning the sound back on is announced";
  EXPECT_TRUE(loop.IsPlaying());
  sounds.PlayAudio(tap, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(Playing(sounds), (std::vector<std::string>{"tap", "winch"})) << "the loop took the last idle source";
}

TEST_F(SoundControllerTest, TheStoredSwitchMutesAtTheFirstFrameAndStopsThePool) {
  GameData record;
  record.audioMuted = true;
  // Has to be on file before MakeSounds runs the frame in which the switch is read.
  WriteSave(record);
  SoundController& sounds = MakeSounds(2);
  EXPECT_TRUE(sounds.mute);
  int stops = 0;
  for (const auto& r : backend->requests) stops += r.kind == Kind::Stop;
  // One stop for each of the two sources, although nothing was playing yet.
  EXPECT_EQ(stops, 2);
}

TEST_F(SoundControllerTest, TheLastIdleSourceIsHandedOutAndWithLoggingOnEachSourceSaysSo) {
  SoundController& sounds = MakeSounds(3, true);
  ClearLog();
  sounds.PlayAudio(tap, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(sounds.AudioSources.size(), 3u);
  EXPECT_TRUE(sounds.AudioSources[2]->IsPlaying());
  // The search does not end at the first idle source. It passes all three, each writes its
  // message, and the last one found gets the sound.
  EXPECT_EQ(CountLogged(LogKind::Message, " is available. Settling in."), 3);
  EXPECT_EQ(CountLogged(LogKind::Message, "Source 3 is available. Settling in."), 1);
}

TEST_F(SoundControllerTest, ByDefaultThePoolLogsNothing) {
  SoundController& sounds = MakeSounds(1);
  ClearLog();
  // Three overlapping jingles on one source make the pool grow twice, so the growing has to be
  // silent as well.
  for (int i = 0; i < 3; ++i) sounds.PlayAudio(jingle, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(sounds.AudioSources.size(), 3u);
  EXPECT_TRUE(Logged().empty());
}

TEST_F(SoundControllerTest, ABusyPoolGrowsByANewSourceUnderTheController) {
  SoundController& sounds = MakeSounds(1, true);
  // The jingle lasts one second and keeps its source busy for the few frames of this test.
  sounds.PlayAudio(jingle, 0.0f, 1.0f);
  Step();
  ClearLog();
  sounds.PlayAudio(jingle, 0.0f, 1.0f);
  Step();
  ASSERT_EQ(sounds.AudioSources.size(), 2u);
  SceneObject& added = sounds.AudioSources[1]->Object();
  EXPECT_EQ(added.Name(), "New Audio Source");
  EXPECT_EQ(added.Parent(), &sounds.Object());
  EXPECT_EQ(added.GetTransform().LocalPosition(), Vec3(0.0f));
  EXPECT_EQ(CountLogged(LogKind::Message, "Source 1 is playing. Continuing..."), 1);
  EXPECT_EQ(CountLogged(LogKind::Message, "There are no available Audio Sources. Creating a new one..."), 1);
  sounds.PlayAudio(tap, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(sounds.AudioSources.size(), 3u) << "the new source is still playing, so another is made";
}

TEST_F(SoundControllerTest, ALoadedLevelSilencesThePool) {
  SoundController& sounds = MakeSounds(1);
  sounds.PlayLoopAudio(winch, 0.0f, 1.0f);
  sounds.PlayAudio(jingle, 0.0f, 1.0f);
  Step();
  // Raises the event directly instead of loading a level; the loop has to stop as well as the
  // one-shot.
  levels->onLevelLoaded.Raise();
  EXPECT_TRUE(Playing(sounds).empty());
}

TEST_F(SoundControllerTest, AFullPoolGivesTheOldestOneShotToNewSoundsAndSaysSoOnce) {
  // The pool starts empty and grows to its cap of 3: the loop first, then two jingles started one
  // frame apart, so that one of them is clearly the older.
  SoundController& sounds = MakeSounds();
  sounds.maxAudioSources = 3;
  const SoundHandle loop = sounds.PlayLoopAudio(winch, 0.0f, 1.0f);
  sounds.PlayAudio(jingle, 0.0f, 1.0f);
  Step();
  sounds.PlayAudio(jingle, 0.0f, 1.0f);
  Step();
  ASSERT_EQ(sounds.AudioSources.size(), 3u);
  // Two requests in the same frame: the first takes over the older jingle's source, and the second
  // must take the other jingle's, not the source just given to the first tap.
  sounds.PlayAudio(tap, 0.0f, 1.0f);
  sounds.PlayAudio(tap, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(sounds.AudioSources.size(), 3u);
  EXPECT_EQ(Playing(sounds), (std::vector<std::string>{"winch", "tap", "tap"}))
      << "both one-shots made way, the first started first; the loop kept its source";
  EXPECT_TRUE(loop.IsPlaying());
  EXPECT_EQ(CountLogged(LogKind::Warning, "audio sources are busy"), 1);

  // Marking both one-shots as loops leaves no source that may be taken over.
  sounds.AudioSources[1]->loop = true;
  sounds.AudioSources[2]->loop = true;
  const int before = Plays();
  sounds.PlayAudio(tap, 0.0f, 1.0f);
  Step();
  EXPECT_EQ(Plays(), before) << "with every source looping the request is dropped";
}

TEST_F(SoundControllerTest, ARequestWithoutAClipIsRefusedWithAnError) {
  SoundController& sounds = MakeSounds(1);
  sounds.PlayAudio(nullptr, 0.0f, 1.0f);
  const SoundHandle loop = sounds.PlayLoopAudio(nullptr, 0.0f, 1.0f);
  Step();
  // The refused loop still returns a handle, an empty one that tests as false.
  EXPECT_FALSE(loop);
  EXPECT_EQ(Plays(), 0);
  EXPECT_EQ(CountLogged(LogKind::Error, "PlayAudio was given no clip"), 1);
  EXPECT_EQ(CountLogged(LogKind::Error, "PlayLoopAudio was given no clip"), 1);
}

TEST_F(SoundControllerTest, VolumeIsClampedToTheUnitRange) {
  // NaN compares false with both ends of a range, so an ordinary clamp would pass it on unchanged;
  // here it has to come out as 0.
  const struct {
    float asked;
    float played;
  } cases[] = {{0.4f, 0.4f}, {2.0f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  SoundController& sounds = MakeSounds(1);
  for (const auto& c : cases) {
    sounds.PlayAudio(tap, 0.0f, c.asked);
    Step();
    // A tap outlasts the single frame between rows, so later rows may play on other sources; the
    // newest request is checked, not a particular source.
    ASSERT_EQ(backend->requests.back().kind, Kind::Play);
    EXPECT_EQ(backend->requests.back().volume, c.played) << c.asked;
  }
}

TEST_F(SoundControllerTest, AStoppedLoopsOldHandleCannotSilenceTheSourcesNextSound) {
  SoundController& sounds = MakeSounds(1);
  const SoundHandle loop = sounds.PlayLoopAudio(winch, 0.0f, 1.0f);
  // Fetched while the loop still plays, because the handle gives null later on.
  AudioSource* source = loop.Source();
  loop.Stop();
  sounds.PlayAudio(jingle, 0.0f, 1.0f);
  Step();
  ASSERT_EQ(sounds.AudioSources.size(), 1u) << "the stopped loop's source went back to the pool";
  EXPECT_EQ(sounds.AudioSources[0].Get(), source);
  // The source now belongs to the jingle, so neither this stop nor the volume change may reach it:
  // it goes on playing at volume 1.
  loop.Stop();
  loop.SetVolume(0.0f);
  EXPECT_EQ(loop.Source(), nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->volume, 1.0f);
}

}  // namespace
}  // namespace tl::game
