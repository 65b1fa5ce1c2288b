// The stars of the win screen are designer wiring: the main scene's event binding on the win calls
// UIController.SetStars with the count it is given, and a count that is no integer, or none, is refused at
// load with the file, the object, the method and the parameter named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/screens/star.h"
#include "game/screens/star_controller.h"
#include "platform/data/data.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

namespace fs = std::filesystem;

/// A copy of the game's assets folder whose main scene gives the interface's win binding other `calls`.
/// A base of the fixtures below, so that the copy exists before the world is set up on it.
class AssetsWithWinCalls {
 protected:
  explicit AssetsWithWinCalls(const std::string& calls) {
    std::string pattern = (fs::temp_directory_path() / "towline-win-XXXXXX").string();
    assets = mkdtemp(pattern.data());
    fs::copy(std::getenv("TOWLINE_ASSETS"), assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path main = fs::path(assets) / "scenes/main.json";
    std::stringstream text;
    text << std::ifstream(main).rdbuf();
    std::string scene = text.str();
    const std::string binding = R"({ "component": "EventBinding", "fields": { "calls": )" + calls + " } }";
    const std::string overrides = R"("overrides": [ )";
    const std::string placement = R"("id": "ui")";
    if (const size_t at = scene.find(overrides); at != std::string::npos) {
      scene.insert(at + overrides.size(), binding + ", ");
    } else {
      const size_t ui = scene.find(placement);
      EXPECT_NE(ui, std::string::npos) << "the main scene places the interface as \"ui\"";
      if (ui != std::string::npos) scene.insert(ui + placement.size(), ", " + overrides + binding + " ]");
    }
    std::ofstream(main) << scene;
  }
  ~AssetsWithWinCalls() {
    std::error_code ignored;
    fs::remove_all(assets, ignored);
  }

  std::string assets;
};

class TwoStarsOnTheWin : protected AssetsWithWinCalls, public TowingWorld {
 protected:
  TwoStarsOnTheWin()
      : AssetsWithWinCalls(R"([{ "target": { "ref": "ui", "component": "UIController" }, "method": "SetStars",
                                 "arguments": [2] }])"),
        TowingWorld(Services::MainScene, assets) {}
};

TEST_F(TwoStarsOnTheWin, FillTwoOfTheThree) {
  game->CompleteGame();
  Advance(2.0);  // every pop has played
  std::vector<bool> filled;
  for (const Star* star : StarController::Instance()->_stars) filled.push_back(star->_fill && star->_fill->ActiveInHierarchy());
  EXPECT_EQ(filled, (std::vector<bool>{true, true, false}));
}

struct BadCall {
  const char* name;
  std::string calls;
  /// The message, with "<assets>/" standing for the copied assets folder.
  std::string error;
};

const BadCall kBadCalls[] = {
    {"CountInWords", R"([{ "service": "UIController", "method": "SetStars", "arguments": ["two"] }])",
     R"(<assets>/scenes/main.json: Interface: EventBinding.calls: listener 0: UIController.SetStars: parameter "count": expected an integer, got a string)"},
    {"NoCount", R"([{ "service": "UIController", "method": "SetStars" }])",
     R"(<assets>/scenes/main.json: Interface: EventBinding.calls: listener 0: UIController.SetStars: missing argument for parameter "count")"},
};

class BadWinCall : protected AssetsWithWinCalls, public TowingWorld, public ::testing::WithParamInterface<BadCall> {
 protected:
  BadWinCall() : AssetsWithWinCalls(GetParam().calls), TowingWorld(Services::InCode, assets) {}
};

TEST_P(BadWinCall, IsRefusedAtLoad) {
  const int errorsBefore = data::ErrorCount();
  EXPECT_FALSE(data::BuildScene(World(), "scenes/main.json"));
  EXPECT_EQ(data::ErrorCount(), errorsBefore + 1);
  std::string expected = GetParam().error;
  expected.replace(expected.find("<assets>"), 8, assets);
  std::string last;
  for (const LogEntry& entry : Logged())
    if (entry.kind == LogKind::Error) last = entry.text;
  EXPECT_EQ(last, expected);
}

INSTANTIATE_TEST_SUITE_P(Calls, BadWinCall, ::testing::ValuesIn(kBadCalls),
                         [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl::testing
