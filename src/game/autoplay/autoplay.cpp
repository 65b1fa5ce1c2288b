#include "game/autoplay/autoplay.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "game/autoplay/autoplay_report.h"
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
/// What it says when its watcher stopped it (the window was closed).
constexpr const char* kInterruptedNote = "autoplay: stopped before the end\n";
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
/// Cars that move less than this over the stuck limit count as not moving, world units.
constexpr float kStill = 0.05f;

/// How the bot times its holds: against moving hazards (none: it never lifts its finger), and what the
/// report calls it.
struct Timing {
  std::optional<HazardWatch::Settings> watch;
  const char* name = "";
  /// Without a watch: how long the finger stays up before it goes down for good, seconds.
  double delay = 0.0;
};
/// One try each, on levels where something moves: the usual room, more room and a longer look, less room
/// and a shorter look.
const Timing kTimings[] = {{HazardWatch::Settings{3.5, 0.5f}, "waiting for gaps"},
                           {HazardWatch::Settings{4.0, 1.0f}, "waiting with more room"},
                           {HazardWatch::Settings{3.0, 0.25f}, "waiting with less room"}};
/// The badly timed holds the bot tries when it looks for a way to lose.
const Timing kCareless[] = {{std::nullopt, "holding without a pause", 0.0},
                            {std::nullopt, "holding without a pause from 1 s on", 1.0},
                            {std::nullopt, "holding without a pause from 2 s on", 2.0},
                            {std::nullopt, "holding without a pause from 3 s on", 3.0},
                            {std::nullopt, "holding without a pause from 4 s on", 4.0},
                            {std::nullopt, "holding without a pause from 5 s on", 5.0}};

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

  /// Whether the game data has given an error since the bot started, or the watcher asked it to stop: no
  /// frame is run after it.
  bool Stopped() const { return interrupted_ || data::ErrorCount() > errorsAtStart_; }
  bool Interrupted() const { return interrupted_; }

  void Frames(int count) {
    for (int i = 0; i < count && !Stopped(); ++i) {
      runtime_.Frame(options_.frameStep);
      if (options_.afterFrame && !options_.afterFrame()) interrupted_ = true;
    }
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

  /// Whether anything on the level moves and can wreck a car.
  static bool HasMovingHazards(const LevelView& view) {
    return view.level && HazardWatch(*view.level, view.tows, *kTimings[0].watch).HasMovingHazards();
  }
  static bool HasSlidingHoles(const LevelView& view) {
    return view.level && HazardWatch(*view.level, view.tows, *kTimings[0].watch).HasSlidingHoles();
  }

  /// The timings worth a try on this level: one, unnamed, when nothing moves.
  static std::vector<Timing> TimingsFor(const LevelView& view) {
    if (!HasMovingHazards(view)) return {{kTimings[0].watch, ""}};
    return {std::begin(kTimings), std::end(kTimings)};
  }

  /// Plays one try with `pairing`, timing the holds with `timing`: nothing when the level was won, else
  /// what ended the try.
  std::optional<TryEnd> Play(const LevelView& view, const std::vector<int>& pairing, const Timing& timing) {
    for (size_t i = 0; i < view.tows.size(); ++i) {
      tl::game::Anchor* hook = view.tows[i]->Anchor();
      TargetCar* car = view.cars[static_cast<size_t>(pairing[i])];
      if (!hook || !DragHookTo(*hook, *car)) return TryEnd::Missed;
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

  /// What broke the first broken car of the level, as the report names it; Lost when none is broken.
  static TryEnd WhatBroke(const LevelView& view) {
    for (const TargetCar* car : view.cars) switch (car->CrashCause()) {
        case TargetCar::Crash::Traffic: return TryEnd::Traffic;
        case TargetCar::Crash::OtherCar: return TryEnd::OtherCar;
        case TargetCar::Crash::Hole: return TryEnd::Hole;
        case TargetCar::Crash::Water: return TryEnd::Water;
        case TargetCar::Crash::None: break;
      }
    return TryEnd::Lost;
  }

  /// Holds a finger down until the level is won or lost, nothing moves for the stuck limit or the hold
  /// limit passes, lifting it while the level's moving hazards make reeling on unsafe (unless the timing
  /// watches none). Nothing when the level was won, else what ended the try.
  std::optional<TryEnd> HoldUntilTheEnd(const LevelView& view, const Timing& timing) {
    const GameController* game = GameController::Instance();
    if (!game || !view.level) return TryEnd::Lost;
    std::optional<HazardWatch> watch;
    if (timing.watch) watch.emplace(*view.level, view.tows, *timing.watch);
    Frames(kSettleFrames);
    const Vec2 point = HoldPoint();
    const double end = runtime_.Time() + options_.holdLimit;
    bool holding = false;
    double waited = 0.0;  // with the finger up, over the whole try
    double still = 0.0;   // held with no car moving, since one last moved
    std::vector<Vec3> resting = Positions(view);
    while (game->isGameStarted() && runtime_.Time() < end && still < options_.stuckLimit && !Stopped()) {
      const bool hold = watch ? waited > kLongestWait || watch->ShouldHold() : waited >= timing.delay;
      if (hold && !holding) fingers_.PressFinger(kFinger, point);
      if (!hold && holding) fingers_.ReleaseFinger(kFinger);
      holding = hold;
      if (!holding) waited += options_.frameStep;
      Frames(1);
      const std::vector<Vec3> now = Positions(view);
      if (Moved(resting, now)) {
        resting = now;
        still = 0.0;
      } else if (holding) {
        still += options_.frameStep;
      }
    }
    const bool ended = !game->isGameStarted();
    if (holding) fingers_.ReleaseFinger(kFinger);
    Frames(2);
    if (ended && AllCompleted(view)) {
      WaitUntil([] { return false; }, options_.showWin);
      return std::nullopt;
    }
    if (ended) return WhatBroke(view);
    return still >= options_.stuckLimit ? TryEnd::Stuck : TryEnd::TimedOut;
  }

  static std::vector<Vec3> Positions(const LevelView& view) {
    std::vector<Vec3> positions;
    for (const TargetCar* car : view.cars) positions.push_back(car->GetTransform().Position());
    return positions;
  }

  static bool Moved(const std::vector<Vec3>& from, const std::vector<Vec3>& to) {
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
      if (Distance(from[i], to[i]) > kStill) return true;
    return false;
  }

  Runtime& runtime_;
  const AutoplayOptions& options_;
  Input& input_;
  ScriptedInput fingers_;
  Ref<FrameAction> hand_;
  int errorsAtStart_ = 0;
  bool interrupted_ = false;
};

}  // namespace

std::vector<LevelOutcome> RunAutoplay(Runtime& runtime, const AutoplayOptions& options, std::ostream& out) {
  std::vector<LevelOutcome> outcomes;
  Player player(runtime, options);
  if (!player.WaitForLevel()) {
    out << (player.Interrupted() ? kInterruptedNote : player.Stopped() ? kStoppedNote : "autoplay: no level was built\n");
    return outcomes;
  }
  const LevelController* levels = LevelController::Instance();
  const int count = options.levels > 0 ? options.levels : static_cast<int>(levels->levels.size());
  for (int played = 0; played < count; ++played) {
    GameController* game = GameController::Instance();
    LevelOutcome outcome;
    outcome.levelNumber = static_cast<int64_t>(game->GetLevel()) + 1;
    if (const auto& data = LevelController::Instance()->CurrentLevelData()) {
      outcome.levelName = data->levelName;
      outcome.tutorial = data->isTutorialLevel;
    }
    const double start = runtime.Time();
    const LevelView first = Player::View();
    outcome.slidingHole = Player::HasSlidingHoles(first);
    const std::vector<Timing> timings = Player::TimingsFor(first);
    const std::vector<std::vector<int>> pairings = Pairings(first.tows.size(), first.cars.size());
    // Plays one try, after rebuilding the level when it is not the first; what ended it, if it lost.
    auto play = [&](const std::vector<int>& pairing, const Timing& timing) -> std::optional<TryEnd> {
      if (outcome.tries > 0) {
        // A try that neither won nor lost is given up as lost before the level is rebuilt.
        player.Act([game] {
          if (game->isGameStarted()) game->LoseGame();
          game->RestartLevel();
        });
        player.WaitForLevel();
      }
      ++outcome.tries;
      const std::optional<TryEnd> end = player.Play(Player::View(), pairing, timing);
      if (end && !player.Stopped()) outcome.lostTries.push_back({outcome.tries, pairing, timing.name, *end});
      return end;
    };
    for (const std::vector<int>& pairing : pairings) {
      for (const Timing& timing : timings) {
        if (!play(pairing, timing)) {
          outcome.won = true;
          outcome.pairing = pairing;
          break;
        }
        if (player.Stopped()) break;
      }
      if (outcome.won || player.Stopped()) break;
    }
    if (player.Stopped()) {
      out << (player.Interrupted() ? kInterruptedNote : kStoppedNote);
      return outcomes;
    }
    outcome.simulatedSeconds = runtime.Time() - start;
    if (!outcome.lostTries.empty()) outcome.losing = outcome.lostTries.front();
    if (outcome.won && options.proveLosable && !outcome.losing) {
      // Tries after the win count toward neither `tries` nor `lostTries`: they only look for a way to lose.
      const int tries = outcome.tries;
      std::vector<std::pair<std::vector<int>, Timing>> probes;
      for (const std::vector<int>& pairing : pairings)
        if (pairing != outcome.pairing) probes.emplace_back(pairing, timings.front());
      if (Player::HasMovingHazards(first))
        for (const Timing& careless : kCareless) probes.emplace_back(outcome.pairing, careless);
      if (probes.size() > static_cast<size_t>(std::max(options.losingProbes, 0)))
        probes.resize(static_cast<size_t>(std::max(options.losingProbes, 0)));
      for (const auto& [pairing, timing] : probes) {
        if (play(pairing, timing) || player.Stopped()) break;
      }
      if (outcome.lostTries.size() == 1) outcome.losing = outcome.lostTries.front();
      outcome.lostTries.clear();
      outcome.tries = tries;
      if (player.Stopped()) {
        out << (player.Interrupted() ? kInterruptedNote : kStoppedNote);
        return outcomes;
      }
    }
    PrintOutcome(outcome, options, out);
    outcomes.push_back(outcome);
    if (played + 1 == count) break;
    player.Act([game] {
      if (game->isGameStarted()) game->LoseGame();
      game->IncreaseLevel();
    });
    player.WaitForLevel();
  }
  PrintSummary(outcomes, out);
  return outcomes;
}

}  // namespace tl::game
