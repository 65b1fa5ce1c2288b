// The game's sounds as committed: each is what its recipe renders, and each is clean to play: no sample at
// full scale, silent first and last samples (no click), and room for several to sound together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_clip.h"
#include "recipe.h"
#include "synthesiser.h"

namespace tl::testing {
namespace {

namespace fs = std::filesystem;

/// No clip may come nearer full scale than this (-6 dB), so any two of them together still fit.
constexpr double kLoudestClip = 0.5;

// TOWLINE_ASSETS must be set, because a path cannot be built from a null pointer. The test
// environment sets it during static initialisation, so call this from a test body rather than from
// another static initialiser.
fs::path SoundsFolder() { return fs::path(std::getenv("TOWLINE_ASSETS")) / "sounds"; }

struct Sound {
  std::string name;
  std::shared_ptr<AudioClip> clip;
};

// Loads the .wav files directly inside the sounds folder. A clip that fails to load fails the test
// but is left out of the list, so the others are still checked.
std::vector<Sound> CommittedSounds() {
  std::vector<Sound> sounds;
  for (const auto& entry : fs::directory_iterator(SoundsFolder())) {
    if (entry.path().extension() != ".wav") continue;
    std::string error;
    auto clip = audio::LoadClip(entry.path().string(), error);
    EXPECT_TRUE(clip) << entry.path() << ": " << error;
    if (clip) sounds.push_back({entry.path().stem().string(), std::move(clip)});
  }
  // Directory iteration has no fixed order; sorting by name makes runs and their failure messages
  // repeatable.
  std::sort(sounds.begin(), sounds.end(), [](const Sound& a, const Sound& b) { return a.name < b.name; });
  return sounds;
}

double Peak(const AudioClip& clip) {
  int loudest = 0;
  // Samples are widened to int first because the absolute value of -32768 does not fit in 16 bits.
  // Such a sample gives a peak just above 1.
  for (int16_t s : clip.Samples()) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest / 32767.0;
}

TEST(GameSounds, EachSoundIsWhatItsRecipeMakes) {
  const auto sounds = CommittedSounds();
  ASSERT_FALSE(sounds.empty());
  for (const Sound& sound : sounds) {
    SCOPED_TRACE(sound.name);
    std::ifstream in(SoundsFolder() / "recipes" / (sound.name + ".json"));
    ASSERT_TRUE(in) << "every sound has its recipe";
    std::stringstream text;
    text << in.rdbuf();
    synth::Recipe recipe;
    std::string error;
    ASSERT_TRUE(synth::ParseRecipe(text.str(), recipe, error)) << error;
    const std::vector<int16_t> rendered = synth::Render(recipe);
    // The sizes must match before the loop below, which indexes both lists with the same counter.
    ASSERT_EQ(rendered.size(), sound.clip->Samples().size()) << "scripts/sounds renders the sounds again";
    ASSERT_EQ(sound.clip->Channels(), 1);
    ASSERT_EQ(sound.clip->SampleRate(), recipe.sampleRate);
    int differs = 0;
    // Keeps the largest gap at any one sample, not a sum. 1000 against 1001 passes however often
    // it occurs, while a single 1000 against 1002 fails.
    for (size_t i = 0; i < rendered.size(); ++i) differs = std::max(differs, std::abs(rendered[i] - sound.clip->Samples()[i]));
    EXPECT_LE(differs, 1) << "scripts/sounds renders the sounds again (one step is a maths library's rounding)";
  }
}

TEST(GameSounds, EverySoundIsCleanAndLeavesRoomForOthers) {
  std::vector<double> peaks;
  for (const Sound& sound : CommittedSounds()) {
    SCOPED_TRACE(sound.name);
    const std::vector<int16_t>& s = sound.clip->Samples();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    EXPECT_LE(Peak(*sound.clip), kLoudestClip);
    EXPECT_GT(Peak(*sound.clip), 0.1) << "loud enough to hear";
    EXPECT_LE(sound.clip->Length(), 2.0) << "short";
    peaks.push_back(Peak(*sound.clip));
  }
  // Sorting through reverse iterators puts the loudest first. Peaks of 0.5, 0.4 and 0.2 each pass
  // the limit for one clip, yet add up to 1.1 and fail here.
  std::sort(peaks.rbegin(), peaks.rend());
  // Guards the three indexed reads that follow.
  ASSERT_GE(peaks.size(), 3u);
  EXPECT_LE(peaks[0] + peaks[1] + peaks[2], 1.0) << "the three loudest together stay under full scale";
}

}  // namespace
}  // namespace tl::testing
