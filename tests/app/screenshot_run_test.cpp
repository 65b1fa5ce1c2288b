// Screenshot runs of the towline program on SDL's offscreen driver (no X server): level 1 at 540 x 960 is
// drawn with its interface and written to a PNG, a --window size sizes the shot; a file that cannot be
// written fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/render/image.h"
#include "support/test_folder.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Where the main interface puts the "LEVEL n" badge at 540 x 960: top centre, 180 x 60 pixels.
constexpr int kBadgeLeft = 175, kBadgeTop = 38, kBadgeRight = 345, kBadgeBottom = 90;

class ScreenshotRun : public ::testing::Test {
 protected:
  ScreenshotRun() : folder_("towline_screenshot") {}

  /// Runs the program with `arguments`; its exit code.
  int Towline(const std::string& arguments) const {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " +
                                std::string(TOWLINE_PROGRAM) + " --data-dir " + (folder_ / "data").string() + " " +
                                arguments + " > " + (folder_ / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  tl::testing::TestFolder folder_;
};

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const render::Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

TEST_F(ScreenshotRun, LevelOneIsDrawnWithItsLabel) {
  const fs::path png = folder_ / "level1.png";
  ASSERT_EQ(Towline("--level 1 --frames 90 --screenshot " + png.string()), 0);
  ASSERT_TRUE(fs::exists(png));
  render::Image image;
  std::string error;
  ASSERT_TRUE(render::LoadImageFile(png.string(), image, error)) << error;
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);

  // Not blank: a drawn scene has many colours (a cleared frame has one).
  std::set<int> colours;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      const Rgb c = PixelAt(image, x, y);
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  EXPECT_GT(colours.size(), 50u);

  // The badge is dark with light lettering; the road around it is neither.
  int dark = 0, light = 0;
  for (int y = kBadgeTop; y < kBadgeBottom; ++y)
    for (int x = kBadgeLeft; x < kBadgeRight; ++x) {
      const Rgb c = PixelAt(image, x, y);
      if (c.r < 60 && c.g < 70 && c.b < 110) ++dark;
      if (c.r > 220 && c.g > 220 && c.b > 220) ++light;
    }
  const int area = (kBadgeRight - kBadgeLeft) * (kBadgeBottom - kBadgeTop);
  EXPECT_GT(dark, area / 3) << "the badge's panel";
  EXPECT_GT(light, area / 20) << "the label's letters";
  int darkBelow = 0;
  for (int y = kBadgeBottom + 40; y < kBadgeBottom + 40 + (kBadgeBottom - kBadgeTop); ++y)
    for (int x = kBadgeLeft; x < kBadgeRight; ++x) {
      const Rgb c = PixelAt(image, x, y);
      if (c.r < 60 && c.g < 70 && c.b < 110) ++darkBelow;
    }
  EXPECT_LT(darkBelow, area / 20) << "the road under the badge";
}

TEST_F(ScreenshotRun, TheWindowOptionSizesTheShotAndRefusesWhatIsNoSize) {
  const fs::path png = folder_ / "tall.png";
  ASSERT_EQ(Towline("--window 1080x2400 --level 1 --frames 3 --screenshot " + png.string()), 0);
  render::Image image;
  std::string error;
  ASSERT_TRUE(render::LoadImageFile(png.string(), image, error)) << error;
  EXPECT_EQ(image.width, 1080);
  EXPECT_EQ(image.height, 2400);
  for (const char* bad : {"1080", "1080x", "x2400", "1080x2400x", "10x2400", "1080x9000", "-540x960"})
    EXPECT_NE(Towline(std::string("--headless --frames 1 --window ") + bad), 0) << bad;
}

TEST_F(ScreenshotRun, AFileThatCannotBeWrittenFailsTheRun) {
  EXPECT_NE(Towline("--level 1 --frames 3 --screenshot " + (folder_ / "missing" / "shot.png").string()), 0);
  EXPECT_FALSE(fs::exists(folder_ / "missing" / "shot.png"));
}

}  // namespace
}  // namespace tl
