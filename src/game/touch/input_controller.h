#pragma once
// The scene service that turns the player's finger into four position events: touch started, moved,
// stationary and ended. It knows nothing of the game's state; the listeners decide what a touch means.
#include "game/flow/game_events.h"
#include "game/flow/singleton_for_template.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::game {

class InputController final : public SingletonForTemplate<InputController> {
 public:
  /// Each carries the pointer's screen position in pixels with z = 0.
  Vector3Event onTouchStarted;
  Vector3Event onTouchMove;
  Vector3Event onTouchStationary;
  Vector3Event onTouchEnded;
  /// The mouse position seen at the end of the mouse path's last pass.
  Vec3 previousMousePosition{0.0f};

  static void Describe(TypeBuilder<InputController>& type);

  /// The touch path: raises at most one event for touch 0, and only while exactly one finger is down.
  void GetTouchInput();
  /// The mouse path: the same contract for the primary mouse button.
  void GetMouseInput();

  /// Both paths on desktop builds, so a touch screen works beside the mouse; only touches on phones. A real
  /// mouse and a real finger are one pointer: whichever went down first leads until it is up, and the other
  /// raises nothing meanwhile (a finger wins a tie).
  void Update() override;

 private:
  /// The mouse button went down while no finger was on the screen and has not been let go yet.
  bool mouseLeads_ = false;
  /// Fingers came down while the mouse led: they raise nothing until every finger is up.
  bool fingersWait_ = false;
};

}  // namespace tl::game
