#pragma once
// The scene service that picks the live virtual camera by status, frames the view and shakes it. Switching
// rewrites priorities; the main camera's brain does the blending, and the controller tells its listeners when
// a requested switch has blended in. Framing moves every listed camera by one offset from where the scene put
// it, so the cameras of the other statuses keep their places relative to the framed one.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/flow/game_events.h"
#include "game/flow/singleton_for_template.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"

namespace tl {
class CameraBrain;
}  // namespace tl

namespace tl::game {

enum class CameraStatus : int32_t { Camera1 = 0, Camera2 = 1, Camera3 = 2, None = 3 };

}  // namespace tl::game

template <>
struct tl::EnumNames<tl::game::CameraStatus> {
  using CameraStatus = tl::game::CameraStatus;
  static constexpr std::pair<const char*, CameraStatus> kNames[] = {
      {"Camera1", CameraStatus::Camera1}, {"Camera2", CameraStatus::Camera2},
      {"Camera3", CameraStatus::Camera3}, {"None", CameraStatus::None}};
};

namespace tl::game {

/// One row of the camera table: the virtual camera made live for a status.
struct VirtualCameras {
  CameraStatus status = CameraStatus::Camera1;
  Ref<VirtualCamera> camera;

  static void Describe(RecordBuilder<VirtualCameras>& record);
};

class CameraController final : public SingletonForTemplate<CameraController> {
 public:
  /// The camera table. Row 0's camera is also the one that is shaken.
  std::vector<VirtualCameras> virtualCameras;
  /// Raised once a requested switch has blended in; every raise removes all listeners.
  GameEvent onCameraBlendComplete;
  /// The blending brain on the main camera, found at the first frame.
  Ref<CameraBrain> brain;
  /// The status applied last.
  CameraStatus camStatus = CameraStatus::Camera1;
  static constexpr int32_t activeValue = 10;
  static constexpr int32_t passiveValue = 1;

  static void Describe(TypeBuilder<CameraController>& type);

  /// Switches to `status` after `delay` seconds in a routine of its own; returns at once. Calls are
  /// neither queued nor cancelled.
  void SetCameraStatus(CameraStatus status, float delay);
  /// Shakes row 0's camera for half a second around its framed place, unless a shake is still playing; the
  /// camera ends where the framing put it.
  void Shake();
  /// Moves every listed camera to its rest place (where the scene put it) plus `offset`, world units, and
  /// makes that the place a shake returns to. A running shake stops first. Offset 0 is the scene's view.
  void Frame(Vec3 offset);
  /// The world position row 0's camera rests at before framing, or none when there is no row 0 camera.
  std::optional<Vec3> RestPosition();

  /// Registers the instance and drops listeners bound in the scene: listeners come from code only.
  void OnCreate() override;
  void Start() override;

 private:
  struct RestPlace {
    Ref<VirtualCamera> camera;
    Vec3 position;
  };
  Routine SetCameraStatusRoutine(CameraStatus status, float delay);
  bool BrainIsBlending() const;
  /// Records where the listed cameras rest, once: at the first frame or at the first framing before it.
  void RecordRestPlaces();

  tween::Tween _cameraShakeTween;
  /// Row 0's rest position.
  Vec3 _initialCameraPosition{0.0f};
  /// What the framing added to every rest place.
  Vec3 _framingOffset{0.0f};
  std::vector<RestPlace> _restPlaces;
  bool _restPlacesRecorded = false;
};

}  // namespace tl::game
