// Haptic feedback: the preset rate limit, the stored mute switch and the constant vibration.
#include "game/feedback/haptic_feedback_controller.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

using Kind = RecordingHaptics::Request::Kind;

// Replaces the haptics backend with a recorder, moves the clock in steps of 0.01 s and checks
// which requests reach the recorder. Most tests make the game controller before the haptic
// controller, because the mute switch is read from the game record in the haptic controller's
// first frame. The destructor puts the previous backend back, so a test leaves nothing behind for
// the next one.
class HapticFeedbackTest : public testing::GameTest {
 protected:
  HapticFeedbackTest() {
    auto backend = std::make_unique<RecordingHaptics>();
    // The backend is handed over in the next line, so this plain pointer owns nothing and must not
    // be used once the destructor has swapped the old backend in.
    recorded = backend.get();
    previous = haptics::SetBackend(std::move(backend));
    frameStep = 0.01;
  }
  ~HapticFeedbackTest() override { haptics::SetBackend(std::move(previous)); }

  HapticFeedbackController& MakeHaptics() {
    auto& h = World().CreateObject("haptics").AddComponent<HapticFeedbackController>();
    Step();  // its first frame reads the stored switch
    return h;
  }
  int Count(Kind kind) const {
    int n = 0;
    for (const auto& r : recorded->requests) n += r.kind == kind;
    return n;
  }

  RecordingHaptics* recorded = nullptr;
  std::unique_ptr<HapticsBackend> previous;
};

TEST_F(HapticFeedbackTest, PresetsTooSoonAfterTheLastOneAreDropped) {
  MakeController();
  HapticFeedbackController& h = MakeHaptics();  // t = 0.01
  h.VibrateLight();
  EXPECT_EQ(Count(Kind::Preset), 0) << "the clock starts at 0, so the first 0.05 s are inside the limit";
  Advance(0.05);  // t = 0.06
  h.VibrateLight();
  Advance(0.03);  // t = 0.09
  // Only 0.03 s after the preset at 0.06, so it is dropped. A dropped preset does not restart the
  // wait: the next one is still measured from 0.06, and 0.11 - 0.06 = 0.05 is enough.
  h.VibrateHeavy();
  EXPECT_EQ(Count(Kind::Preset), 1);
  Advance(0.02);  // t = 0.11, 0.05 after the one that played
  h.VibrateSuccess();
  ASSERT_EQ(Count(Kind::Preset), 2);
  EXPECT_EQ(recorded->requests.back().preset, HapticPreset::Success);
  h.minimumDurationBetweenHaptics = 0;
  h.VibrateSoft();
  EXPECT_EQ(Count(Kind::Preset), 3) << "a limit of 0 switches it off";
}

TEST_F(HapticFeedbackTest, MutedPresetsAndConstantsDoNothingAndTheClockStandsStill) {
  MakeController();
  HapticFeedbackController& h = MakeHaptics();
  // Gets past the first 0.05 s, so that the mute and not the rate limit is what drops the requests
  // below.
  Advance(0.1);
  h.MuteHaptic();
  h.VibrateMedium();
  h.VibrateContinuous(1, 1, 0.5f);
  EXPECT_EQ(Count(Kind::Preset) + Count(Kind::Constant), 0);
  EXPECT_FLOAT_EQ(h.lastHapticTime, 0.0f);
  EXPECT_EQ(Count(Kind::Stop), 1) << "muting stops what is playing";
  h.MuteHaptic();
  EXPECT_EQ(Count(Kind::Stop), 1) << "unmuting stops nothing";
  // Plays at once after unmuting, because the muted preset left lastHapticTime at 0.
  h.VibrateMedium();
  EXPECT_EQ(Count(Kind::Preset), 1);
}

TEST_F(HapticFeedbackTest, TheMuteSwitchLivesInTheRecordAcrossRuns) {
  GameController& game = MakeController();
  HapticFeedbackController& h = MakeHaptics();
  h.MuteHaptic();
  EXPECT_TRUE(game.GetGameData()->hapticMuted);
  Shutdown();  // the controller saves when destroyed

  GameData saved = Saved();
  EXPECT_TRUE(saved.hapticMuted);
}

TEST_F(HapticFeedbackTest, StartsMutedFromTheRecordAndTwoTogglesRestoreIt) {
  GameData record;
  record.hapticMuted = true;
  WriteSave(record);
  GameController& game = MakeController();
  HapticFeedbackController& h = MakeHaptics();
  EXPECT_TRUE(h.mute);
  // Two toggles lead from muted to unmuted and back; a switch that had ignored the record would
  // end up unmuted here.
  h.MuteHaptic();
  h.MuteHaptic();
  EXPECT_TRUE(h.mute);
  EXPECT_TRUE(game.GetGameData()->hapticMuted);
}

TEST_F(HapticFeedbackTest, ConstantVibrationsAreNotRateLimitedAndDoNotDelayPresets) {
  MakeController();
  HapticFeedbackController& h = MakeHaptics();
  Advance(0.1);
  h.VibrateContinuous(0.5f, 0.8f, 0.3f);
  h.VibrateContinuous(0.5f, 0.8f, 0.3f);
  // Comes in the same frame as the two constants; had they set the preset clock, this preset would
  // fall inside the limit.
  h.VibrateSelection();
  EXPECT_EQ(Count(Kind::Constant), 2);
  EXPECT_EQ(Count(Kind::Preset), 1);
  // The call takes duration, intensity and sharpness in that order: 0.5, 0.8 and 0.3.
  const auto& constant = recorded->requests.front();
  EXPECT_FLOAT_EQ(constant.intensity, 0.8f);
  EXPECT_FLOAT_EQ(constant.sharpness, 0.3f);
  EXPECT_FLOAT_EQ(constant.duration, 0.5f);
  EXPECT_FALSE(h.isContinuousHapticRunning) << "a constant vibration does not arm the watchdog";
}

TEST_F(HapticFeedbackTest, AMissingGameControllerIsReportedNotFatal) {
  HapticFeedbackController& h = MakeHaptics();
  EXPECT_EQ(CountLogged(LogKind::Error, "There is no instance of GameController in the scene"), 1);
  // With no record to store it in, the switch still changes in the controller itself.
  h.MuteHaptic();
  EXPECT_TRUE(h.mute);
}

}  // namespace
}  // namespace tl::game
