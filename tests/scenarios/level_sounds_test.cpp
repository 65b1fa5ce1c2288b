// The sounds the scene data binds to the game's moments, heard on the recording backend while levels are
// played through scripted touches: the hook, the winch following the reel, the car set down, the win, the
// reward's coins and the loss, the buttons, and each way a car is lost.
#include <algorithm>

#include "game/feedback/sound_controller.h"
#include "game/screens/ui_button_controller.h"
#include "game/screens/ui_controller.h"
#include "game/settings/dropdown_controller.h"
#include "game/settings/settings_switches.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/tow.h"
#include "platform/audio/audio_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

using Kind = RecordingAudio::Request::Kind;

class LevelSounds : public TowingWorld {
 protected:
  explicit LevelSounds(Services services) : TowingWorld(Services::Later) {
    auto owned = std::make_unique<RecordingAudio>();
    backend = owned.get();
    audio::SetBackend(std::move(owned));
    if (services == Services::MainScene) LoadMainScene();
    else BuildServices();
  }
  ~LevelSounds() override {
    Shutdown();
    audio::SetBackend(nullptr);
  }

  /// The sounds started so far, by file name without folder and ending.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& r : backend->requests)
      if (r.kind == Kind::Play) out.push_back(r.clip.substr(r.clip.rfind('/') + 1, r.clip.rfind('.') - r.clip.rfind('/') - 1));
    return out;
  }
  /// The requests made for the voice that played `clip` first, from that play to the voice's next.
  std::vector<RecordingAudio::Request> PlayOf(const std::string& clip) const {
    std::vector<RecordingAudio::Request> out;
    for (const auto& r : backend->requests) {
      if (out.empty() && !(r.kind == Kind::Play && r.clip == clip)) continue;
      if (!out.empty() && r.voice == out.front().voice && r.kind == Kind::Play) break;
      if (out.empty() || r.voice == out.front().voice) out.push_back(r);
    }
    return out;
  }
  /// Presses `button` once its screen has come in.
  void Click(const ui::Button& button) {
    Advance(2.0);
    const render::ScreenRect rect = button.Object().GetComponent<ui::RectTransform>()->ScreenRect();
    fingers->PressMouse({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    Step();
    fingers->ReleaseMouse();
    Step(2);  // the press is heard at the release; a sound starts at the frame after its request
  }

  RecordingAudio* backend = nullptr;
};

class MainSceneSounds : public LevelSounds {
 protected:
  MainSceneSounds() : LevelSounds(Services::MainScene) { ui::EventSystem::Of(World()); }
};

TEST_F(MainSceneSounds, LevelOneSoundsAsItIsPlayed) {
  Tow& tow = TowAt(0);
  TargetCar& car = CarAt(0);
  Anchor& hook = *tow.Anchor();
  DragHookTo(hook, hook.GetTransform().Position() + Vec3(3, 0, 0));
  Attach(0, 0);
  Hold();
  ASSERT_TRUE(PlayUntil([&] { return tow.PullSpeed() >= tow._maxPullSpeed; }, 3.0));
  ASSERT_TRUE(PlayUntil([&] { return car.ArivedToTow(); }, 15.0));
  Lift();
  ASSERT_TRUE(PlayUntil([&] { return !game->isGameStarted(); }, 5.0));
  PlayUntil([] { return false; }, 1.0);
  EXPECT_EQ(Played(), (std::vector<std::string>{"hook_pick_up", "hook_drop", "hook_pick_up", "hook_attach",
                                                "winch_loop", "car_land", "win_jingle"}));

  const auto winch = PlayOf("sounds/winch_loop.wav");
  ASSERT_FALSE(winch.empty());
  EXPECT_TRUE(winch.front().loop);
  EXPECT_EQ(winch.back().kind, Kind::Stop) << "the loop ends when the reel stands still";
  float loudest = 0.0f;
  for (const auto& r : winch) {
    if (r.kind == Kind::Stop) continue;
    EXPECT_GE(r.volume, loudest - 1e-6f) << "the winch grows louder as the reel speeds up";
    loudest = std::max(loudest, r.volume);
    if (r.kind == Kind::Volume && loudest >= 0.7f - 1e-6f) break;  // top speed reached; the run-down follows
  }
  EXPECT_NEAR(loudest, 0.7f, 1e-6f) << "the truck's winch volume at top speed";
  EXPECT_LT(winch.front().volume, 0.7f);

  Click(*UIButtonController::Instance()->continueButton);
  const std::vector<std::string> played = Played();
  ASSERT_GE(played.size(), 7u);
  std::vector<std::string> expected(8, "coin_tick");  // one for each coin of the reward as it lands
  expected.push_back("button_tap");
  EXPECT_EQ(std::vector<std::string>(played.begin() + 7, played.end()), expected);
}

TEST_F(MainSceneSounds, ALostLevelStingsAndItsButtonTaps) {
  game->LoseGame();
  Step();
  EXPECT_EQ(Played(), std::vector<std::string>{"lose_sting"});

  Click(*UIButtonController::Instance()->restartButton);
  EXPECT_EQ(Played().back(), "button_tap");
}

TEST_F(MainSceneSounds, TheSoundSwitchGoesOffSilentlyAndTapsComingBackOn) {
  Click(*DropdownController::Instance()->_dropdownButton);
  const ui::Button& soundSwitch = *UIController::Instance()->Object().GetComponentInChildren<DropdownSound>()->_soundButton;
  Click(soundSwitch);
  EXPECT_TRUE(SoundController::Request()->mute);
  const std::vector<std::string> opened = Played();
  Click(soundSwitch);
  EXPECT_FALSE(SoundController::Request()->mute);
  const std::vector<std::string> played = Played();
  EXPECT_EQ(std::vector<std::string>(played.begin() + static_cast<long>(opened.size()), played.end()),
            std::vector<std::string>{"button_tap"});
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "button_tap"), 1) << "the settings button's own tap only";
}

struct Loss {
  const char* level;
  std::vector<int> pairing;
  double holdAt;
  const char* sound;
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.level << " " << loss.sound; }

class LossSounds : public LevelSounds, public ::testing::WithParamInterface<Loss> {
 protected:
  LossSounds() : LevelSounds(Services::InCode) {}
};

TEST_P(LossSounds, EachWayACarIsLostHasItsSound) {
  const Loss& loss = GetParam();
  BuildLevel(std::string("levels/templates/") + loss.level);
  const double built = World().Time();
  for (size_t tow = 0; tow < loss.pairing.size(); ++tow) Attach(tow, static_cast<size_t>(loss.pairing[tow]));
  PlayUntil([&] { return World().Time() - built >= loss.holdAt; }, loss.holdAt);
  Hold();
  ASSERT_TRUE(PlayUntilTheEnd(30.0));
  const std::vector<std::string> played = Played();
  for (const char* other : {"crash", "fall", "splash"}) {
    const int expected = std::string(other) == loss.sound ? 1 : 0;
    EXPECT_EQ(std::count(played.begin(), played.end(), other), expected) << other << " in " << ::testing::PrintToString(played);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LossSounds, ::testing::Values(
    Loss{"level_07.json", {0}, 2.5, "crash"},    // hit by a taxi
    Loss{"level_09.json", {0, 1}, 1.5, "splash"},  // pulled through the lake
    Loss{"level_12.json", {0}, 5.0, "fall"}));     // into the sliding hole

}  // namespace
}  // namespace tl::testing
