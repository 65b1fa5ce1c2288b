// Level 1 played to the win in real time through scripted touches, with the mixer writing what it plays to a
// file through SDL's disk driver: the file holds sound while the winch reels and at the win, the sounds played
// together never reach full scale, and nothing at all is heard when the save has the sound muted.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "game/save/game_data.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The mixer's output: 16-bit stereo at 44.1 kHz.
constexpr double kBytesPerSecond = 44100.0 * 2 * 2;
/// Quieter than this (RMS, fraction of full scale) is silence.
constexpr double kAudible = 0.003;

class AudibleLevel : public TowingWorld {
 protected:
  AudibleLevel() : TowingWorld(Services::Later) {
    output_ = fs::temp_directory_path() / ("towline-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }
  ~AudibleLevel() override {
    Shutdown();
    audio::SetBackend(nullptr);
    fs::remove(output_);
  }

  void Open(bool muted) {
    game::GameData record;
    record.audioMuted = muted;
    WriteSave(record);
    auto mixer = audio::OpenMixerBackend();
    ASSERT_TRUE(mixer);
    audio::SetBackend(std::move(mixer));
    LoadMainScene();
    started_ = Clock::now();
    startTime_ = World().Time();
  }
  /// Frames at the pace of real time (the driver writes in real time) until `done`, at most `seconds`.
  bool PlayInRealTime(const std::function<bool()>& done, double seconds) {
    const double end = World().Time() + seconds;
    while (!done()) {
      if (World().Time() >= end) return false;
      Step();
      std::this_thread::sleep_until(started_ + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(World().Time() - startTime_)));
    }
    return true;
  }
  /// Where the driver has got to in the file, seconds of sound.
  double Written() const { return fs::exists(output_) ? static_cast<double>(fs::file_size(output_)) / kBytesPerSecond : 0.0; }
  /// Closes the device, so the file is whole, and reads it.
  std::vector<int16_t> Recording() {
    audio::SetBackend(nullptr);
    std::ifstream in(output_, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }
  /// The RMS level between two places of the file (seconds), as a fraction of full scale.
  static double Level(const std::vector<int16_t>& samples, double from, double to) {
    const auto first = std::min(samples.size(), static_cast<size_t>(from * kBytesPerSecond / 2));
    const auto last = std::min(samples.size(), static_cast<size_t>(to * kBytesPerSecond / 2));
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) / 32767.0 : 0.0;
  }

  /// The level from the first drag to the win; the stretches of the file written while the winch reeled and
  /// after the win.
  struct Stretches {
    double reelFrom, reelTo, winFrom, winTo;
  };
  Stretches PlayToTheWin() {
    Tow& tow = TowAt(0);
    TargetCar& car = CarAt(0);
    Attach(0, 0);
    Hold();
    EXPECT_TRUE(PlayInRealTime([&] { return tow.PullSpeed() >= tow._maxPullSpeed; }, 3.0));
    const double reelFrom = Written();
    EXPECT_TRUE(PlayInRealTime([&] { return car.ArivedToTow(); }, 15.0));
    const double reelTo = Written();
    Lift();
    EXPECT_TRUE(PlayInRealTime([&] { return tow.Completed(); }, 5.0));
    const double winFrom = Written();
    PlayInRealTime([] { return false; }, 2.5);  // the jingle, and the reward's coins landing
    return {reelFrom, reelTo, winFrom, Written()};
  }

 private:
  fs::path output_;
  Clock::time_point started_;
  double startTime_ = 0;
};

TEST_F(AudibleLevel, TheWinchAndTheWinAreHeard) {
  Open(false);
  const Stretches at = PlayToTheWin();
  ASSERT_GT(at.reelTo - at.reelFrom, 0.5) << "the reeling took a while";
  const auto samples = Recording();
  EXPECT_GT(Level(samples, at.reelFrom, at.reelTo), kAudible) << "the winch";
  EXPECT_GT(Level(samples, at.winFrom, at.winTo), kAudible) << "the win";
  const auto loudest = std::max_element(samples.begin(), samples.end(),
                                        [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
  ASSERT_NE(loudest, samples.end());
  EXPECT_LT(std::abs(*loudest), 32767) << "the sounds played together stay under full scale";
}

TEST_F(AudibleLevel, AMutedSaveKeepsTheWholeLevelSilent) {
  Open(true);
  PlayToTheWin();
  const auto samples = Recording();
  ASSERT_GT(samples.size(), 44100u) << "the driver wrote the run";
  EXPECT_EQ(Level(samples, 0, 1e9), 0.0);
}

}  // namespace
}  // namespace tl::testing
