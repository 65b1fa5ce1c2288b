// Clips decode from the bytes of their files, without a device; bytes that are not a clip are refused.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"

namespace tl::testing {
namespace {

// Encodes known samples as WAV bytes and decodes them again, comparing rate, channels, samples and
// length, and feeds the decoder empty, foreign and cut-off input, which must give no clip and a
// message.
std::vector<int16_t> Ramp(size_t samples) {
  std::vector<int16_t> out(samples);
  // The longest ramp here has 4410 samples and ends at 4409 * 7 - 1000 = 29863, inside the 16-bit
  // range, so no value wraps.
  for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(static_cast<int>(i) * 7 - 1000);
  return out;
}

TEST(AudioClip, AWavDecodesToItsOwnSamples) {
  // 2205 frames of two interleaved samples; the length counts frames, so 2205 / 22050 is 0.1 s,
  // not 0.2.
  const std::vector<int16_t> samples = Ramp(2 * 2205);
  std::string error;
  const auto clip = audio::DecodeClip(audio::EncodeWav(samples, 22050, 2), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Samples(), samples);
  EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
}

TEST(AudioClip, AWavWithoutSamplesIsASilentClip) {
  std::string error;
  // No samples is still a valid clip of zero length, unlike no bytes at all, which is refused
  // below.
  const auto clip = audio::DecodeClip(audio::EncodeWav({}, 44100, 1), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_TRUE(clip->Samples().empty());
  EXPECT_EQ(clip->Length(), 0.0);
}

TEST(AudioClip, BytesThatAreNoClipAreRefused) {
  std::vector<uint8_t> truncated = audio::EncodeWav(Ramp(400), 44100, 1);
  // A plain PCM WAV header takes 44 bytes, so 30 end inside its format chunk.
  truncated.resize(30);
  const std::string text = "hello, not a sound";
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {text.begin(), text.end()}},
      {"a WAV cut inside its header", truncated},
      {"an OGG page header and nothing else", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(audio::DecodeClip(c.bytes, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(AudioClip, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(audio::LoadClip("/nonexistent/folder/clip.wav", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tl::testing
