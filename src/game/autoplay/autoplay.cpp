#include "game/autoplay/autoplay.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <optional>
#include <ostream>

#include "game/autoplay/autoplay_watch.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/target_car_controller.h"
#include "game/towing/tow.h"
#include "game/towing/tow_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"

namespace tl::game {

namespace {

/// What the bot says when the game data gives an error: it stops, nothing half-built is played on.
constexpr const char* kStoppedNote = "autoplay: stopped: the game data has an error\n";
/// The finger the bot plays with.
constexpr int kFinger = 0;
/// Pairings are tried exhaustively up to this many trucks; above it only the level's own order is.
constexpr size_t kMaxPermutedTows = 4;
/// Game time allowed for the level to be built and announced, seconds.
constexpr double kLoadLimit = 30.0;
/// Longest the bot waits, all told, for gaps in the level's moving hazards before it holds for good, seconds.
constexpr double kLongestWait = 15.0;
/// Frames the bot waits after the last hook is down before it first decides whether to hold.
constexpr int kSettleFrames = 2;
/// How the bot times its holds against moving hazards, one try each: the usual room, more room and a
/// longer look, less room and a shorter look.
const HazardWatch::Settings kTimings[] = {{3.5, 0.5f}, {4.0, 1.0f}, {3.0, 0.25f}};

/// Every assignment of distinct cars to the tows, first the level's own order.
std::vector<std::vector<int>> Pairings(size_t tows, size_t cars) {
  std::vector<std::vector<int>> all;
  if (tows > cars) return all;
  if (tows > kMaxPermutedTows) {
    std::vector<int> own(tows);
    for (size_t i = 0; i < tows; ++i) own[i] = static_cast<int>(i);
    all.push_back(own);
    return all;
  }
  std::vector<int> current;
  std::vector<bool> used(cars, false);
  std::function<void()> extend = [&] {
    if (current.size() == tows) {
      all.push_back(current);
      return;
    }
    for (size_t car = 0; car < cars; ++car) {
      if (used[car]) continue;
      used[car] = true;
      current.push_back(static_cast<int>(car));
      extend();
      current.pop_back();
      used[car] = false;
    }
  };
  extend();
  return all;
}

/// Runs the bot's requests to the game (restart, next level) in a frame's update, where the interface's
/// buttons make them: the old level is then gone before the next physics step, as in play.
class FrameAction final : public Component {
 public:
  std::function<void()> pending;
  void Update() override {
    if (!pending) return;
    const std::function<void()> action = std::move(pending);
    pending = nullptr;
    action();
  }
};

/// What the bot sees of the level on screen.
struct LevelView {
  SceneObject* level = nullptr;
  std::vector<Tow*> tows;
  std::vector<TargetCar*> cars;
};

class Player {
 public:
  Player(Runtime& runtime, const AutoplayOptions& options)
      : runtime_(runtime), options_(options), input_(Input::Of(runtime)), fingers_(input_),
        errorsAtStart_(data::ErrorCount()) {}

  /// Whether the game data has given an error since the bot started: no frame is run after it.
  bool Stopped() const { return data::ErrorCount() > errorsAtStart_; }

  void Frames(int count) {
    for (int i = 0; i < count && !Stopped(); ++i) runtime_.Frame(options_.frameStep);
  }

  /// Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const double end = runtime_.Time() + seconds;
    while (!done()) {
      if (Stopped() || runtime_.Time() >= end) return false;
      Frames(1);
    }
    return true;
  }

  /// Makes `action` happen inside the next frame.
  void Act(std::function<void()> action) {
    if (!hand_) hand_ = &runtime_.CreateObject("Autoplay").AddComponent<FrameAction>();
    hand_->pending = std::move(action);
    Frames(1);
  }

  /// Waits for the level controller to have a level built and announced (one frame after the build).
  bool WaitForLevel() {
    const bool built = WaitUntil(
        [] {
          const LevelController* levels = LevelController::Instance();
          return levels && levels->CurrentLevelObject() && GameController::Instance();
        },
        kLoadLimit);
    Frames(2);
    return built;
  }

  static LevelView View() {
    LevelView view;
    const LevelController* levels = LevelController::Instance();
    SceneObject* holder = levels ? levels->CurrentLevelObject() : nullptr;
    if (!holder) return view;
    view.level = holder;
    if (const TowController* controller = holder->GetComponentInChildren<TowController>())
      for (const Ref<Tow>& tow : controller->Tows())
        if (tow) view.tows.push_back(tow.Get());
    if (const TargetCarController* controller = holder->GetComponentInChildren<TargetCarController>())
      for (const Ref<TargetCar>& car : controller->Cars())
        if (car) view.cars.push_back(car.Get());
    return view;
  }

  /// The timings worth a try on this level: one when nothing moves.
  static std::vector<HazardWatch::Settings> TimingsFor(const LevelView& view) {
    if (!view.level || !HazardWatch(*view.level, view.tows, kTimings[0]).HasMovingHazards()) return {kTimings[0]};
    return {std::begin(kTimings), std::end(kTimings)};
  }

  /// Plays one try with `pairing`, timing the holds with `timing`; true when the level was won.
  bool Play(const LevelView& view, const std::vector<int>& pairing, const HazardWatch::Settings& timing) {
    for (size_t i = 0; i < view.tows.size(); ++i) {
      tl::game::Anchor* hook = view.tows[i]->Anchor();
      TargetCar* car = view.cars[static_cast<size_t>(pairing[i])];
      if (!hook || !DragHookTo(*hook, *car)) return false;
    }
    return HoldUntilTheEnd(view, timing);
  }

 private:
  std::optional<Vec2> ScreenPointOf(const Vec3& world) const {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return std::nullopt;
    return Vec2(screen.x, screen.y);
  }

  /// Drops `hook` on `car`: aimed at the car's anchor point, then at the car's middle.
  bool DragHookTo(tl::game::Anchor& hook, TargetCar& car) {
    std::vector<Vec3> aims;
    if (const SceneObject* point = car.AnchorPoint()) aims.push_back(point->GetTransform().Position());
    aims.push_back(car.GetTransform().Position());
    for (const Vec3& aim : aims) {
      const std::optional<Vec2> from = ScreenPointOf(hook.GetTransform().Position());
      const std::optional<Vec2> to = ScreenPointOf(aim);
      if (!from || !to) return false;
      PlayDrag(fingers_, kFinger, {.from = *from, .to = *to}, [this](int frames) { Frames(frames); });
      if (hook.IsAttached() && hook.AttachedCar() == &car) return true;
    }
    return false;
  }

  /// A point of the screen where a press lands on no interface element, no hook and no car, to hold the
  /// finger on.
  Vec2 HoldPoint() const {
    const float width = static_cast<float>(app::ScreenWidth());
    const float height = static_cast<float>(app::ScreenHeight());
    const Vec2 candidates[] = {{0.5f, 0.9f}, {0.15f, 0.9f}, {0.85f, 0.9f}, {0.5f, 0.6f}, {0.1f, 0.5f}};
    const Camera* camera = Camera::Main();
    const ui::EventSystem* interface = runtime_.FindSystem<ui::EventSystem>();
    for (const Vec2& c : candidates) {
      const Vec2 point(c.x * width, c.y * height);
      if (interface && interface->IsOverInterface(point)) continue;
      if (!camera) return point;
      const Ray ray = camera->ScreenPointToRay(point);
      RaycastHit hit;
      if (!PhysicsWorld::Of(runtime_).Raycast(ray.origin, ray.direction, 1000.0f, ~0u, true, hit)) return point;
      const SceneObject& object = hit.collider->Object();
      if (!object.GetComponentInParent<tl::game::Anchor>() && !object.GetComponentInParent<TargetCar>()) return point;
    }
    return Vec2(0.5f * width, 0.9f * height);
  }

  static bool AllCompleted(const LevelView& view) {
    return std::all_of(view.tows.begin(), view.tows.end(), [](const Tow* tow) { return tow->Completed(); });
  }

  /// Holds a finger down until the level is won or lost, or the hold limit passes, lifting it while the
  /// level's moving hazards make reeling on unsafe.
  bool HoldUntilTheEnd(const LevelView& view, const HazardWatch::Settings& timing) {
    const GameController* game = GameController::Instance();
    if (!game || !view.level) return false;
    HazardWatch watch(*view.level, view.tows, timing);
    Frames(kSettleFrames);
    const Vec2 point = HoldPoint();
    const double end = runtime_.Time() + options_.holdLimit;
    bool holding = false;
    double waited = 0.0;  // with the finger up, over the whole try
    while (game->isGameStarted() && runtime_.Time() < end && !Stopped()) {
      const bool hold = waited > kLongestWait || watch.ShouldHold();
      if (hold && !holding) fingers_.PressFinger(kFinger, point);
      if (!hold && holding) fingers_.ReleaseFinger(kFinger);
      holding = hold;
      if (!holding) waited += options_.frameStep;
      Frames(1);
    }
    const bool ended = !game->isGameStarted();
    if (holding) fingers_.ReleaseFinger(kFinger);
    Frames(2);
    return ended && AllCompleted(view);
  }

  Runtime& runtime_;
  const AutoplayOptions& options_;
  Input& input_;
  ScriptedInput fingers_;
  Ref<FrameAction> hand_;
  int errorsAtStart_ = 0;
};

}  // namespace

std::string DescribePairing(const std::vector<int>& pairing) {
  std::string text;
  for (size_t i = 0; i < pairing.size(); ++i) {
    if (i > 0) text += ", ";
    text += "Tow " + std::to_string(i + 1) + " -> Car " + std::to_string(pairing[i] + 1);
  }
  return text;
}

std::vector<LevelOutcome> RunAutoplay(Runtime& runtime, const AutoplayOptions& options, std::ostream& out) {
  std::vector<LevelOutcome> outcomes;
  Player player(runtime, options);
  if (!player.WaitForLevel()) {
    out << (player.Stopped() ? kStoppedNote : "autoplay: no level was built\n");
    return outcomes;
  }
  const LevelController* levels = LevelController::Instance();
  const int count = options.levels > 0 ? options.levels : static_cast<int>(levels->levels.size());
  for (int played = 0; played < count; ++played) {
    GameController* game = GameController::Instance();
    LevelOutcome outcome;
    outcome.levelNumber = static_cast<int64_t>(game->GetLevel()) + 1;
    if (const auto& data = LevelController::Instance()->CurrentLevelData()) outcome.levelName = data->levelName;
    const double start = runtime.Time();
    const LevelView first = Player::View();
    const std::vector<HazardWatch::Settings> timings = Player::TimingsFor(first);
    for (const std::vector<int>& pairing : Pairings(first.tows.size(), first.cars.size())) {
      for (const HazardWatch::Settings& timing : timings) {
        if (outcome.tries > 0) {
          // A try that neither won nor lost is given up as lost before the level is rebuilt.
          player.Act([game] {
            if (game->isGameStarted()) game->LoseGame();
            game->RestartLevel();
          });
          player.WaitForLevel();
        }
        ++outcome.tries;
        if (player.Play(Player::View(), pairing, timing)) {
          outcome.won = true;
          outcome.pairing = pairing;
          break;
        }
        if (player.Stopped()) break;
      }
      if (outcome.won || player.Stopped()) break;
    }
    if (player.Stopped()) {
      out << kStoppedNote;
      return outcomes;
    }
    outcome.simulatedSeconds = runtime.Time() - start;
    out << "Level " << outcome.levelNumber;
    if (!outcome.levelName.empty()) out << " \"" << outcome.levelName << "\"";
    if (outcome.won)
      out << ": won with " << DescribePairing(outcome.pairing);
    else
      out << ": not won";
    out << " after " << outcome.tries << (outcome.tries == 1 ? " try" : " tries") << ", " << std::fixed
        << std::setprecision(1) << outcome.simulatedSeconds << " s simulated\n";
    outcomes.push_back(outcome);
    if (played + 1 == count) break;
    player.Act([game] {
      if (game->isGameStarted()) game->LoseGame();
      game->IncreaseLevel();
    });
    player.WaitForLevel();
  }
  return outcomes;
}

}  // namespace tl::game
