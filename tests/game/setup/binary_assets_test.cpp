// Sound clips and pictures named in the game's data load headless, with no window and no sound device, when
// the data is loaded; a file cut short is a data error naming it, and nothing of the scene is built.
#include <filesystem>
#include <fstream>

#include "game/setup/register_types.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_file.h"
#include "platform/data/data.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

// The constructor prepares one valid clip and one valid picture, and each test then writes them
// whole or cut short. The clip is kept only as bytes, while sprites/coin.png is already on disk
// when a test starts.
class BinaryAssets : public DataTest {
 protected:
  BinaryAssets() {
    game::RegisterAllTypes();
    // Six samples in one channel make six frames, the count the loading test expects.
    wav = audio::EncodeWav({0, 9000, -9000, 4500, 0, -4500}, 22050, 1);
    render::Image pixels;
    pixels.width = 3;
    pixels.height = 2;
    // Red rises by 40 per pixel, so the last of the 3 x 2 pixels has 40 * 5 = 200, which still
    // fits a byte.
    for (int i = 0; i < 6; ++i) pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(40 * i), 200, 10, 255});
    std::string error;
    std::filesystem::create_directories(FileOf("sprites"));
    EXPECT_TRUE(render::WritePng(FileOf("sprites/coin.png"), pixels, error)) << error;
    // The encoded file is read back so that a test can write a shortened copy of the same bytes.
    std::ifstream in(FileOf("sprites/coin.png"), std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Writes the first `count` bytes; `count` must not exceed the size of `bytes`. The string is
  // built from a range, so zero bytes do not end it early.
  void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, size_t count) {
    Write(path, std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)));
  }
  // The picture is named twice, by a SpriteRenderer and by an Image, which lets a test check that
  // both get the same sprite. The paths go into the JSON unescaped, so they must hold no quotes or
  // backslashes.
  void WriteScene(const std::string& clip, const std::string& picture) {
    Write("scenes/a.json", R"({"objects": [
      {"name": "Crash", "components": [{"type": "AudioSource", "clip": {"asset": ")" + clip + R"("}}]},
      {"name": "Marker", "components": [{"type": "SpriteRenderer", "sprite": {"asset": ")" + picture + R"("}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Coin", "components": [{"type": "Image", "sprite": {"asset": ")" + picture + R"("}}]}]}]})");
  }

  std::vector<uint8_t> wav;
  std::vector<uint8_t> png;
};

TEST_F(BinaryAssets, AWavAndAPngLoadWithTheScene) {
  WriteBytes("sounds/crash.wav", wav, wav.size());
  WriteScene("sounds/crash.wav", "sprites/coin.png");
  ASSERT_TRUE(data::BuildScene(World(), "scenes/a.json")) << LastError();
  const auto& clip = Find("Crash")->GetComponent<AudioSource>()->clip;
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Frames(), 6u);
  const auto& sprite = Find("Marker")->GetComponent<render::SpriteRenderer>()->sprite;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Pixels().width, 3);
  EXPECT_EQ(sprite->Pixels().height, 2);
  // Four bytes per pixel put the red of pixel 5 at index 20.
  EXPECT_EQ(sprite->Pixels().rgba[4 * 5], 200) << "the last pixel's red";
  EXPECT_EQ(Find("Coin")->GetComponent<ui::Image>()->sprite, sprite) << "read once, shared";
}

TEST_F(BinaryAssets, AFileCutShortIsADataErrorNamingIt) {
  WriteBytes("sounds/crash.wav", wav, wav.size());
  WriteBytes("sounds/cut.wav", wav, wav.size() / 2);
  WriteBytes("sprites/cut.png", png, png.size() / 2);
  // Each row has exactly one bad file. The last names a picture that is never written, so a
  // missing file is held to the same rule as a cut one.
  const std::pair<std::string, std::string> cases[] = {{"sounds/cut.wav", "sprites/coin.png"},
                                                       {"sounds/crash.wav", "sprites/cut.png"},
                                                       {"sounds/crash.wav", "sprites/none.png"}};
  for (const auto& [clip, picture] : cases) {
    const std::string bad = clip == "sounds/cut.wav" ? clip : picture;
    WriteScene(clip, picture);
    // Every case rewrites the same scene path, so nothing read for the case before may be reused.
    data::ResetLibrary(Root());  // read again
    const int errorsBefore = data::ErrorCount();
    EXPECT_FALSE(data::BuildScene(World(), "scenes/a.json")) << bad;
    // One error only, although a bad picture is named by two components.
    EXPECT_EQ(data::ErrorCount(), errorsBefore + 1) << bad;
    // Searching backwards from position 0 can match only there, so this tests that the message
    // starts with the file's path.
    EXPECT_EQ(LastError().rfind(FileOf(bad) + ": ", 0), 0u) << LastError();
    // Crash is the first object of the scene and its clip is good in the last two cases, so it
    // would be found if objects were built before the picture failed.
    EXPECT_EQ(Find("Crash"), nullptr) << bad;
  }
}

}  // namespace
}  // namespace tl::testing
