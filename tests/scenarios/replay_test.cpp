// A level plays the same whenever it is built: first in a run, after another level was played, and after a
// restart of itself. Under the same touches, measured from the build, every body's pose over the first
// seconds hashes to the same value.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/level_controller.h"
#include "game/towing/target_car_controller.h"
#include "game/towing/tow_controller.h"
#include "platform/physics/rigidbody.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

constexpr int kShippedLevels = 30;
// Six seconds of 1/60 s frames, counted from the first touch.
constexpr uint64_t kHashedFrames = 360;

class Replay : public TowingWorld, public ::testing::WithParamInterface<int> {
 protected:
  Replay() : TowingWorld(Services::MainScene, "", GetParam()) {}

  // The touches: every hook dropped on the car of its number (or the last car), then a hold. After every
  // frame from the one after the level was announced, a hash of every body's name and pose.
  std::vector<uint64_t> PlayAndHash() {
    std::vector<uint64_t> frames;
    const auto record = [&] {
      uint64_t hash = 0xcbf29ce484222325ULL;
      for (const Rigidbody* body : Level().GetComponentsInChildren<Rigidbody>()) {
        for (char c : body->Object().Name()) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        const Vec3 position = body->GetTransform().Position();
        const Quat rotation = body->GetTransform().Rotation();
        for (float v : {position.x, position.y, position.z, rotation.w, rotation.x, rotation.y, rotation.z})
          hash = (hash ^ std::bit_cast<uint32_t>(v)) * 0x100000001b3ULL;
      }
      frames.push_back(hash);
    };
    const uint64_t start = World().FrameCount();
    const size_t tows = Level().GetComponentInChildren<game::TowController>()->Tows().size();
    const size_t cars = Level().GetComponentInChildren<game::TargetCarController>()->Cars().size();
    for (size_t tow = 0; tow < tows && cars > 0; ++tow) {
      Attach(tow, std::min(tow, cars - 1));
      record();
    }
    Hold();
    while (World().FrameCount() - start < kHashedFrames) {
      Step();
      record();
    }
    Lift();
    return frames;
  }

  // Runs what the game runs after a level change: the build, then the frame that announces it.
  void AfterLevelChange() { Step(2); }
};

// The first of `frames` whose poses differ from `first`'s, or "none".
std::string FirstDifference(const std::vector<uint64_t>& first, const std::vector<uint64_t>& frames) {
  const auto [a, b] = std::mismatch(first.begin(), first.end(), frames.begin(), frames.end());
  if (a == first.end() && b == frames.end()) return "none";
  return "at hashed frame " + std::to_string(a - first.begin()) + " of " + std::to_string(first.size());
}

TEST_P(Replay, PlaysTheSameFirstAfterAnotherLevelAndAfterARestart) {
  ASSERT_EQ(game::LevelController::Instance()->levels.size(), size_t{kShippedLevels}) << "a level was added";
  const std::vector<uint64_t> first = PlayAndHash();

  game->DebugIncreaseLevel();
  AfterLevelChange();
  PlayAndHash();
  game->DebugDecreaseLevel();
  AfterLevelChange();
  EXPECT_EQ(FirstDifference(first, PlayAndHash()), "none") << "played after another level";

  game->RestartLevel();
  AfterLevelChange();
  EXPECT_EQ(FirstDifference(first, PlayAndHash()), "none") << "played after a restart of itself";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Replay, ::testing::Range(1, kShippedLevels + 1),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace tl::testing
