#pragma once
// A headless world for the towing tests: the project's layers and fixed step, and either the game's own main
// scene (services, camera, interface, the level controller building level 1) or just a game controller, an
// input controller, a sound pool and the main camera, with level templates from the assets folder built
// under a holder.
// Fingers go through the scripted input backend, as a player's would.
#include <functional>
#include <memory>
#include <string>

#include "game/touch/input_controller.h"
#include "platform/core/math.h"
#include "platform/input/scripted_input.h"
#include "support/game_test_fixture.h"

namespace tl::game {
class Anchor;
class LevelData;
class TargetCar;
class Tow;
}  // namespace tl::game

namespace tl::testing {

class TowingWorld : public GameTest {
 protected:
  /// Later: nothing is built; the test calls BuildServices or LoadMainScene when it is ready (after writing a
  /// save or choosing the sound backend, say).
  enum class Services { InCode, MainScene, Later };
  /// With the project's assets folder ($TOWLINE_ASSETS), or with `assetsFolder` when one is given. With the
  /// main scene, `startLevel` (1-based, as --level takes it) is the level built first; 0 keeps the saved one.
  explicit TowingWorld(Services services = Services::InCode, const std::string& assetsFolder = "", int startLevel = 0);

  /// Builds the services in code: a game controller, an input controller, a sound pool and the camera.
  void BuildServices();
  /// Builds the game's main scene and runs until its first level (see the constructor) is announced.
  void LoadMainScene(int startLevel = 0);

  /// Builds the level template at `path` (under the assets folder) under a fresh holder and runs a frame.
  SceneObject& BuildLevel(const std::string& path);
  /// The same for a level asset's template.
  SceneObject& BuildLevel(const LevelData& level);
  /// Builds each level of the shipped level order in turn, runs `body` on it and takes it down again.
  void ForEachShippedLevel(const std::function<void(const LevelData& level, SceneObject& holder)>& body);
  /// The level being played: the one built last, or the level controller's.
  SceneObject& Level() const;
  /// The level's tows and cars, in their registration order.
  Tow& TowAt(size_t index) const;
  TargetCar& CarAt(size_t index) const;

  /// The first object of the open scenes named `name` (under `under` when given); fails the test when none is.
  SceneObject& Named(const std::string& name, const SceneObject* under = nullptr);
  /// Where a world point shows on the screen, pixels.
  static Vec2 ScreenOf(const Vec3& world);
  /// Presses the hook at its screen position and moves the finger in a straight line to where `world`
  /// shows; with `release` the finger lets go there.
  void DragHookTo(Anchor& hook, const Vec3& world, bool release = true);
  /// Drops the hook of tow `tow` on car `car`.
  void Attach(size_t tow, size_t car);
  /// Holds a finger on an empty spot of the screen / lifts it.
  void Hold();
  void Lift();
  /// Runs frames until `done` holds, at most `seconds`; whether it held.
  bool PlayUntil(const std::function<bool()>& done, double seconds);
  /// Runs frames until the game is no longer being played, at most `seconds`; whether it ended.
  bool PlayUntilTheEnd(double seconds);

  GameController* game = nullptr;
  InputController* input = nullptr;
  std::unique_ptr<ScriptedInput> fingers;

 private:
  SceneObject& Build(const Template* source, const std::string& name);

  SceneObject* built_ = nullptr;
};

}  // namespace tl::testing
