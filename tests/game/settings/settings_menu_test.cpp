// The settings dropdown's slides and the visibility of its entries, quick close-and-reopen presses, and the
// sound and vibration switches with their stored state.
#include "game/feedback/haptic_feedback_controller.h"
#include "game/feedback/sound_controller.h"
#include "game/settings/dropdown_controller.h"
#include "game/settings/register_settings_types.h"
#include "game/settings/settings_switches.h"
#include "platform/haptics/haptics.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

using Kind = RecordingHaptics::Request::Kind;

// Drives the settings dropdown and its sound and vibration switches by raising button clicks
// directly, and reads back positions, visibility, sprites and the haptic requests that reach a
// recording backend. The slide time below is also the delay after which a closed menu hides its
// entries, so the timing tests are all measured against it. MakeMenu builds the whole scene and
// runs one frame; it must come before anything that uses the dropdown.
constexpr float kSlide = 0.3f;

class SettingsMenuTest : public testing::GameTest {
 protected:
  SettingsMenuTest() {
    RegisterSettingsTypes();  // the delayed hide is a call by name
    auto backend = std::make_unique<RecordingHaptics>();
    // Ownership passes to the haptics layer on the next line, so this plain pointer is valid only
    // while the recorder stays installed.
    recorded = backend.get();
    previous = haptics::SetBackend(std::move(backend));
    frameStep = 0.02;
  }
  ~SettingsMenuTest() override {
    // Shutdown comes before the swap, so the recorder is still in place while the game goes down.
    // Putting the previous backend back releases the recorder, and `recorded` must not be used
    // after that.
    Shutdown();
    haptics::SetBackend(std::move(previous));
  }

  /// The services, then a dropdown whose entries are designed at (30, -140) and (60, -280).
  void MakeMenu(const GameData* stored = nullptr) {
    // The save has to exist before the controller is made, or the game would start without the
    // stored switches.
    if (stored) WriteSave(*stored);
    game = &MakeController();
    SceneObject& services = World().BeginBuild("services");
    haptics = &services.AddComponent<HapticFeedbackController>();
    // Removes the minimum gap between vibrations; otherwise presses in quick succession could be
    // swallowed and the counts would come out too low.
    haptics->minimumDurationBetweenHaptics = 0;
    sounds = &services.AddComponent<SoundController>();
    World().EndBuild(services);

    SceneObject& canvas = World().BeginBuild("canvas");
    canvas.AddComponent<ui::Canvas>();
    dropdown = &canvas.AddComponent<DropdownController>();
    dropdown->_animationDuration = kSlide;
    dropdown->_dropdownButton = &MakeButton(canvas, "gear", {0, 0});
    soundEntry = &MakeButton(canvas, "sound", {30, -140});
    hapticEntry = &MakeButton(canvas, "haptic", {60, -280});
    dropdown->_buttons = {soundEntry, hapticEntry};
    auto& soundSwitch = canvas.AddComponent<DropdownSound>();
    soundSwitch._soundButton = soundEntry;
    soundSwitch._soundOn = soundOn;
    soundSwitch._soundOff = soundOff;
    auto& hapticSwitch = canvas.AddComponent<DropdownHaptic>();
    hapticSwitch._hapticButton = hapticEntry;
    hapticIcon = &World().CreateObject("icon", &hapticEntry->Object());
    hapticSwitch.hapticImage = hapticIcon;
    World().EndBuild(canvas);
    Step();
  }
  ui::Button& MakeButton(SceneObject& canvas, const char* name, Vec2 position) {
    SceneObject& o = World().CreateObject(name, &canvas);
    o.AddComponent<ui::RectTransform>().anchoredPosition = position;
    o.AddComponent<ui::Image>();
    return o.AddComponent<ui::Button>();
  }
  Vec2 At(const ui::Button& entry) const { return entry.Object().GetComponent<ui::RectTransform>()->anchoredPosition; }
  bool Shown(const ui::Button& entry) const { return entry.Object().ActiveSelf(); }
  // Raises the click without the input layer: no frame passes, and even a hidden entry can be
  // pressed.
  void Press(ui::Button& button) { button.onClick.Raise(); }
  // Counts only requests for the Selection preset, so any other vibration leaves the number
  // unchanged.
  int Vibrations() const {
    int n = 0;
    for (const auto& r : recorded->requests) n += r.kind == Kind::Preset && r.preset == HapticPreset::Selection;
    return n;
  }

  // Both sprites wrap an empty image, so the tests tell them apart by identity, not by content.
  const std::shared_ptr<render::Sprite> soundOn = std::make_shared<render::Sprite>(render::Image{});
  const std::shared_ptr<render::Sprite> soundOff = std::make_shared<render::Sprite>(render::Image{});
  RecordingHaptics* recorded = nullptr;
  std::unique_ptr<HapticsBackend> previous;
  GameController* game = nullptr;
  HapticFeedbackController* haptics = nullptr;
  SoundController* sounds = nullptr;
  DropdownController* dropdown = nullptr;
  ui::Button* soundEntry = nullptr;
  ui::Button* hapticEntry = nullptr;
  SceneObject* hapticIcon = nullptr;
};

TEST_F(SettingsMenuTest, EntriesStartFoldedAndHiddenAndSlideToTheirDesignedHeights) {
  MakeMenu();
  EXPECT_FALSE(Shown(*soundEntry));
  EXPECT_EQ(At(*soundEntry), Vec2(30, 0)) << "folded to height 0, its designed horizontal place kept";
  EXPECT_EQ(At(*hapticEntry), Vec2(60, 0));

  Press(*dropdown->_dropdownButton);
  EXPECT_TRUE(Shown(*soundEntry) && Shown(*hapticEntry)) << "opening shows the entries at once";
  EXPECT_EQ(Vibrations(), 1);
  // Half-way through, the entry must be strictly between its folded and designed heights. The next
  // advance brings the total to 0.45 s, well past the 0.3 s slide.
  Advance(kSlide / 2);
  EXPECT_LT(At(*hapticEntry).y, 0.0f);
  EXPECT_GT(At(*hapticEntry).y, -280.0f);
  Advance(kSlide);
  EXPECT_NEAR(At(*soundEntry).y, -140.0f, 1e-3f);
  EXPECT_NEAR(At(*hapticEntry).y, -280.0f, 1e-3f);
  EXPECT_EQ(At(*hapticEntry).x, 60.0f);

  Press(*dropdown->_dropdownButton);
  // 0.25 s into the closing slide the entries are still shown; 0.1 s later, at 0.35 s, the hide
  // has happened.
  Advance(kSlide - 0.05);
  EXPECT_TRUE(Shown(*soundEntry)) << "shown while the closing slide runs";
  Advance(0.1);
  EXPECT_FALSE(Shown(*soundEntry));
  EXPECT_NEAR(At(*soundEntry).y, 0.0f, 1e-3f);
}

TEST_F(SettingsMenuTest, QuickPressesEndWithTheEntriesShownExactlyWhenTheMenuIsOpen) {
  MakeMenu();
  ui::Button& gear = *dropdown->_dropdownButton;
  Press(gear);                                // open
  Advance(kSlide + 0.05);
  Press(gear);                                // close: a hide is due in kSlide
  Advance(0.1);
  Press(gear);                                // open again before it
  // The close's hide was due 0.3 s after that press, and this advance ends 0.4 s after it. The
  // hide therefore came due while the menu was open again and must have done nothing.
  Advance(kSlide);
  EXPECT_TRUE(Shown(*soundEntry)) << "reopened: the late hide leaves the entries shown";
  EXPECT_NEAR(At(*soundEntry).y, -140.0f, 1e-3f) << "the closing slide did not fight the opening one";

  Press(gear);                                // close at T
  Advance(0.1);
  Press(gear);                                // open at T + 0.1
  Advance(0.05);
  Press(gear);                                // close at T + 0.15: its slide ends at T + 0.45
  // 0.15 + 0.17 puts this check at T + 0.32, between the first close's hide at T + 0.3 and the
  // second's at T + 0.45. Testing only whether the menu is closed would not be enough here, since
  // it is closed at both moments: a hide has to belong to the latest close. The next check, at T +
  // 0.52, is past both.
  Advance(kSlide - 0.15 + 0.02);              // past T + 0.3, when the first close's hide was due
  EXPECT_TRUE(Shown(*soundEntry)) << "an earlier close does not hide the entries in mid-slide";
  Advance(0.2);
  EXPECT_FALSE(Shown(*soundEntry));
  EXPECT_FALSE(dropdown->IsOpened());
}

// Closing a closed menu neither vibrates nor changes its state. Opening and then closing gives one
// vibration each, and IsOpened changes at once, without waiting for the slide.
TEST_F(SettingsMenuTest, CloseMenuActsOnlyOnAnOpenMenu) {
  MakeMenu();
  dropdown->CloseMenu();
  EXPECT_EQ(Vibrations(), 0);
  EXPECT_FALSE(dropdown->IsOpened());
  Press(*dropdown->_dropdownButton);
  dropdown->CloseMenu();
  EXPECT_FALSE(dropdown->IsOpened());
  EXPECT_EQ(Vibrations(), 2);
}

TEST_F(SettingsMenuTest, TheSoundSwitchShowsTheStoredStateFromTheSecondFrameAndFlipsIt) {
  GameData stored;
  stored.audioMuted = true;
  MakeMenu(&stored);
  // MakeMenu has already run the first frame, so this is the second, by which the stored state
  // must show on the button.
  Step();
  ui::Image& image = *soundEntry->Object().GetComponent<ui::Image>();
  EXPECT_EQ(image.sprite, soundOff);
  Press(*soundEntry);
  EXPECT_FALSE(sounds->mute);
  EXPECT_EQ(image.sprite, soundOn);
  EXPECT_EQ(Vibrations(), 1);
  EXPECT_FALSE(game->GetGameData()->audioMuted) << "kept in the record";
}

// The vibration is requested before the switch flips. Switching off therefore still gets through,
// while switching on asks during the muted state and is dropped, which leaves the count at 1.
TEST_F(SettingsMenuTest, TheVibrationSwitchBuzzesBeforeItTurnsVibrationOff) {
  MakeMenu();
  EXPECT_TRUE(hapticIcon->ActiveSelf());
  Press(*hapticEntry);
  EXPECT_EQ(Vibrations(), 1) << "switching off still buzzes once";
  EXPECT_TRUE(haptics->mute);
  EXPECT_FALSE(hapticIcon->ActiveSelf());
  Press(*hapticEntry);
  EXPECT_EQ(Vibrations(), 1) << "switching on does not";
  EXPECT_TRUE(hapticIcon->ActiveSelf());
}

TEST_F(SettingsMenuTest, TheVibrationIconFollowsAStoredSwitchWhicheverStartsFirst) {
  GameData stored;
  stored.hapticMuted = true;
  WriteSave(stored);
  MakeController();
  SceneObject& canvas = World().BeginBuild("canvas");  // the switch is made before the haptic controller
  ui::Button& entry = MakeButton(canvas, "haptic", {0, 0});
  auto& hapticSwitch = canvas.AddComponent<DropdownHaptic>();
  hapticSwitch._hapticButton = &entry;
  SceneObject& icon = World().CreateObject("icon", &entry.Object());
  hapticSwitch.hapticImage = &icon;
  World().EndBuild(canvas);
  // The haptic controller arrives after the switch has been built, so the switch cannot rely on
  // finding it at that point. Within the two frames below the icon must still come to match the
  // stored mute.
  World().CreateObject("services").AddComponent<HapticFeedbackController>();
  Step(2);
  EXPECT_FALSE(icon.ActiveSelf());
}

}  // namespace
}  // namespace tl::game
