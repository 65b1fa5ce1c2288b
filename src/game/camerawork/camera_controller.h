#pragma once
// The scene service that picks the live virtual camera by status and shakes the view. Switching rewrites
// priorities; the main camera's brain does the blending, and the controller tells its listeners when a
// requested switch has blended in.
#include <cstdint>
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
  /// Shakes row 0's camera for half a second, unless a shake is still playing.
  void Shake();

  /// Registers the instance and drops listeners bound in the scene: listeners come from code only.
  void OnCreate() override;
  void Start() override;

 private:
  Routine SetCameraStatusRoutine(CameraStatus status, float delay);
  bool BrainIsBlending() const;

  tween::Tween _cameraShakeTween;
  Vec3 _initialCameraPosition{0.0f};
};

}  // namespace tl::game
