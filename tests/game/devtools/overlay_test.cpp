// The developer overlay as the main scene places it: hidden at first, F1 or a three-finger tap shows and
// hides it in a development build, and a release build has no overlay and no key. Its console's stack
// traces stay readable on a 540-pixel-wide window.
#include <charconv>
#include <string>
#include <vector>

#include "game/devtools/on_screen_console.h"
#include "platform/core/application.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/towing_world.h"

namespace tl::game {
namespace {

/// Sets the development flag before the main scene is built (as a base, it is constructed first) and puts
/// it back afterwards.
class BuildKind {
 protected:
  explicit BuildKind(bool development) : previous_(app::IsDevelopmentBuild()) {
    app::SetDevelopmentBuild(development);
  }
  ~BuildKind() { app::SetDevelopmentBuild(previous_); }

 private:
  bool previous_;
};

template <bool kDevelopment>
class MainSceneOverlay : private BuildKind, public testing::TowingWorld {
 protected:
  MainSceneOverlay() : BuildKind(kDevelopment), TowingWorld(Services::MainScene) {
    if (OnScreenConsole* console = OnScreenConsole::Instance())
      for (SceneObject* child : console->Object().Children())
        if (child->Name() == "Panel") panel = child;
  }
  bool Shown() const { return panel && panel->ActiveInHierarchy(); }
  void ThreeFingerTap() {
    fingers->PressFinger(0, {100, 900});
    fingers->PressFinger(1, {200, 900});
    Step();
    fingers->PressFinger(2, {300, 900});
    Step();
    for (int finger : {0, 1, 2}) fingers->ReleaseFinger(finger);
    Step();
  }
  /// Every object of the scene with whether it is active, to see that nothing changed.
  std::vector<std::pair<std::string, bool>> Objects() {
    std::vector<std::pair<std::string, bool>> objects;
    World().ActiveScene().ForEachObject(
        [&](SceneObject& o) { objects.emplace_back(o.Name(), o.ActiveInHierarchy()); });
    return objects;
  }

  Ref<SceneObject> panel;
};
using DevelopmentOverlay = MainSceneOverlay<true>;
using ReleaseOverlay = MainSceneOverlay<false>;

TEST_F(DevelopmentOverlay, TheKeyAndAThreeFingerTapShowAndHideIt) {
  ASSERT_TRUE(panel.Get()) << "the main scene places the overlay";
  EXPECT_FALSE(Shown()) << "hidden until asked for";
  fingers->TapKey(Key::F1);
  Step();
  EXPECT_TRUE(Shown());
  fingers->TapKey(Key::F1);
  Step();
  EXPECT_FALSE(Shown());

  ThreeFingerTap();
  EXPECT_TRUE(Shown());
  fingers->PressFinger(0, {100, 900});
  fingers->PressFinger(1, {200, 900});
  Step(3);
  EXPECT_TRUE(Shown()) << "two fingers are not the tap";
  fingers->PressFinger(2, {300, 900});
  Step();
  EXPECT_FALSE(Shown());
}

TEST_F(DevelopmentOverlay, StackTracesStayReadableOnANarrowWindow) {
  OnScreenConsole* console = OnScreenConsole::Instance();
  ASSERT_TRUE(console);
  console->_showStackTrace = true;
  log::Error("where from?");
  const std::string& text = console->_text->text;
  const size_t tag = text.find("<size=");
  ASSERT_NE(tag, std::string::npos) << text;
  float size = 0.0f;
  std::from_chars(text.data() + tag + 6, text.data() + text.size(), size);
  const float pixels = size * console->_text->Object().GetComponent<ui::RectTransform>()->CanvasScale();
  EXPECT_GE(pixels, 10.0f) << "trace glyphs of " << pixels << " px on a " << app::ScreenWidth() << " px window";
}

TEST_F(ReleaseOverlay, HasNoOverlayAndTheKeyChangesNothing) {
  EXPECT_FALSE(panel.Get());
  EXPECT_EQ(OnScreenConsole::Instance(), nullptr);
  const auto before = Objects();
  fingers->TapKey(Key::F1);
  Step();
  EXPECT_EQ(Objects(), before);
}

}  // namespace
}  // namespace tl::game
