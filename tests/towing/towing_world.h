#pragma once
// A headless world for the towing tests: the project's layers and fixed step, the game and input
// controllers, the main camera where the main scene has it, and level templates from the assets folder
// built under a holder. Fingers go through the scripted input backend, as a player's would.
#include <memory>
#include <string>

#include "input/input_controller.h"
#include "platform/core/math.h"
#include "platform/input/scripted_input.h"
#include "support/game_test_fixture.h"

namespace tl {
class Anchor;
class TargetCar;
class Tow;
}  // namespace tl

namespace tl::testing {

class TowingWorld : public GameTest {
 protected:
  TowingWorld();

  /// Builds the level template at `path` (under the assets folder) under a fresh holder and runs a frame.
  SceneObject& BuildLevel(const std::string& path);
  /// The level's tows and cars, in their registration order.
  Tow& TowAt(size_t index) const;
  TargetCar& CarAt(size_t index) const;

  /// Where a world point shows on the screen, pixels.
  static Vec2 ScreenOf(const Vec3& world);
  /// Presses the hook at its screen position, drags it to where `world` shows and lets go there.
  void DragHookTo(Anchor& hook, const Vec3& world);
  /// Holds a finger on an empty spot of the screen / lifts it.
  void Hold();
  void Lift();

  GameController* game = nullptr;
  InputController* input = nullptr;
  std::unique_ptr<ScriptedInput> fingers;
  SceneObject* level = nullptr;
};

}  // namespace tl::testing
