// Sound files named in scene data become the clips of audio sources; a file that is no sound, or a volume
// out of range, is a data error.
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register_audio_types.h"
#include "platform/audio/wav_file.h"
#include "platform/data/data.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

// Writes a small scene and its sound file to disk, builds the scene through the data loader and
// looks at the resulting source or at the error. The source plays on awake, so a single step
// carries the clip's name and volume on to the recording backend. The failing cases check that the
// build stops and that the message names the file or field at fault.
class ClipAssets : public DataTest {
 protected:
  ClipAssets() {
    RegisterAudioTypes();
    auto owned = std::make_unique<RecordingAudio>();
    // The audio system owns the backend from the next line on; this pointer is only for reading
    // its requests.
    backend = owned.get();
    audio::SetBackend(std::move(owned));
  }
  ~ClipAssets() override {
    // The world and its sources go before the backend they play on.
    Shutdown();
    audio::SetBackend(nullptr);
  }
  // The volume is passed as text and put into the JSON as it stands, so a test can write a number
  // out of range.
  void WriteScene(const std::string& clip, const std::string& volume = "0.5") {
    Write("scenes/a.json", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": {"asset": ")" + clip + R"("}, "playOnAwake": true, "volume": )" + volume + "}]}]}");
  }

  RecordingAudio* backend = nullptr;
};

TEST_F(ClipAssets, AWavNamedInDataIsTheSourcesClip) {
  const std::vector<int16_t> samples{0, 1200, -1200, 0};
  const std::vector<uint8_t> wav = audio::EncodeWav(samples, 22050, 1);
  // Built from iterators because WAV bytes contain zeros, and a string made from a C pointer would
  // end at the first one.
  Write("sounds/tick.wav", std::string(wav.begin(), wav.end()));
  WriteScene("sounds/tick.wav");

  ASSERT_TRUE(data::BuildScene(World(), "scenes/a.json")) << LastError();
  Step();
  const AudioSource* source = Find("Speaker")->GetComponent<AudioSource>();
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->Samples(), samples);
  // The clip keeps the name used in the data, not the full path on disk; the request below carries
  // the same name.
  EXPECT_EQ(source->clip->Path(), "sounds/tick.wav");
  ASSERT_EQ(backend->requests.size(), 1u);
  EXPECT_EQ(backend->requests[0].clip, "sounds/tick.wav");
  EXPECT_FLOAT_EQ(backend->requests[0].volume, 0.5f);
}

TEST_F(ClipAssets, AFileThatIsNoSoundIsADataErrorNamingIt) {
  Write("sounds/fake.ogg", "not a sound at all");
  WriteScene("sounds/fake.ogg");
  EXPECT_FALSE(data::BuildScene(World(), "scenes/a.json"));
  // The error names the full path of the file, which is what the person fixing the data has to
  // open.
  EXPECT_NE(LastError().find(FileOf("sounds/fake.ogg") + ": "), std::string::npos) << LastError();
}

TEST_F(ClipAssets, AVolumeOutsideZeroToOneIsADataError) {
  // The clip is a good one, so only the volume can make the build fail.
  const std::vector<uint8_t> wav = audio::EncodeWav({0, 0}, 22050, 1);
  Write("sounds/tick.wav", std::string(wav.begin(), wav.end()));
  WriteScene("sounds/tick.wav", "1.5");
  EXPECT_FALSE(data::BuildScene(World(), "scenes/a.json"));
  // Scene data is held to a stricter rule than code: the same 1.5 set at run time would be limited
  // to 1, but here it is refused.
  EXPECT_NE(LastError().find("AudioSource.volume: must be between 0 and 1, got 1.5"), std::string::npos) << LastError();
}

}  // namespace
}  // namespace tl::testing
