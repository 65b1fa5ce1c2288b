// The mixer backend on SDL's dummy driver (which plays in real time, as a device does): channels grown with
// the voices, clips of any format converted for the device, and the fallback when no driver opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/wav_file.h"
#include "support/headless_fixture.h"

namespace tl::testing {
namespace {

/// A square wave of `seconds` at `rate` frames a second on `channels` channels.
std::shared_ptr<const AudioClip> Beep(double seconds, int rate = 44100, int channels = 1) {
  // Samples are interleaved, so the count is frames times channels; zero seconds gives an empty
  // clip.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
  // The sign changes every 50 samples, a period of 100, which at 44100 Hz in mono is a tone of 441
  // Hz.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i / 50 % 2) ? 8000 : -8000);
  std::string error;
  return audio::DecodeClip(audio::EncodeWav(samples, rate, channels), error);
}

// No setup of its own: it uses the base fixture for its log, which the tests read to see what the
// backend reported.
class MixerBackend : public HeadlessTest {};

TEST_F(MixerBackend, PlaysStopsAndGrowsItsChannelsWithItsVoices) {
  const auto backend = audio::OpenMixerBackend();
  ASSERT_TRUE(backend);
  std::vector<int> voices;
  // SDL_mixer starts with eight channels, so twelve voices are enough to make the backend allocate
  // more.
  for (int i = 0; i < 12; ++i) voices.push_back(backend->OpenVoice());
  const auto clip = Beep(0.05);
  const auto longer = Beep(2.0);
  backend->Play(voices.back(), clip, false, 0.5f);
  backend->Play(voices.front(), longer, true, 1.0f);
  EXPECT_TRUE(backend->IsPlaying(voices.back())) << "the twelfth voice has a channel of its own";
  // A real wait, as the device runs on its own clock and not on game time. 300 ms leaves a wide
  // margin over the 50 ms beep.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(backend->IsPlaying(voices.back())) << "a one-shot ends in real time";
  EXPECT_TRUE(backend->IsPlaying(voices.front()));
  backend->Stop(voices.front());
  EXPECT_FALSE(backend->IsPlaying(voices.front()));
}

TEST_F(MixerBackend, ClipsOfAnyRateAndChannelCountPlayAndAnEmptyOneDoesNot) {
  const auto backend = audio::OpenMixerBackend();
  ASSERT_TRUE(backend);
  // Whatever opening the device logged is dropped, so the check at the end sees only what playing
  // caused.
  ClearLog();
  const int voice = backend->OpenVoice();
  for (const auto& [rate, channels] : {std::pair{8000, 1}, {22050, 2}, {48000, 2}}) {
    // The earlier beep of half a second is still sounding on this voice, so a new Play has to take
    // its place.
    backend->Play(voice, Beep(0.5, rate, channels), false, 1.0f);
    EXPECT_TRUE(backend->IsPlaying(voice)) << rate << " Hz, " << channels << " channel(s)";
  }
  // The voice is still busy with the last beep; playing an empty clip must silence it, not leave
  // the old sound running.
  backend->Play(voice, Beep(0.0), false, 1.0f);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_TRUE(Logged().empty()) << Logged().front().text;
}

TEST_F(MixerBackend, ADriverThatDoesNotOpenFallsBackToTheDummyOneWithOneQuietLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, since changing the variable may invalidate the pointer getenv returned.
  const std::string kept = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  // Switched on inside the capture, so the lines that really reach stderr can be counted.
  log::SetStderr(true);
  auto backend = audio::OpenMixerBackend();
  log::SetStderr(false);
  // The capture is ended and the variable restored before the first ASSERT, which would leave the
  // test early and skip the clean-up.
  const std::string written = ::testing::internal::GetCapturedStderr();
  setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  ASSERT_TRUE(backend);
  ASSERT_EQ(Logged().size(), 1u) << written;
  EXPECT_EQ(Logged()[0].kind, LogKind::Message);
  EXPECT_NE(Logged()[0].text.find("without sound"), std::string::npos) << Logged()[0].text;
  // Counts line ends, so extra output from the failed attempt would show up here even if it
  // bypassed the log.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
  const int voice = backend->OpenVoice();
  backend->Play(voice, Beep(1.0), false, 1.0f);
  EXPECT_TRUE(backend->IsPlaying(voice));
}

}  // namespace
}  // namespace tl::testing
