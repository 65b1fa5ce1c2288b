#pragma once
// The brain sits beside the main Camera. Late in every frame (after LateUpdate) it makes the virtual camera
// with the highest priority live and moves its object and lens there: the first time, and whenever
// `blendTime` is 0, by a cut; otherwise by a blend of `blendTime` seconds along `blendEase`, from wherever
// the camera is at that moment to the live camera (followed as it moves). Among equal priorities the live
// camera stays live; otherwise the one enabled last wins.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace tl {

template <class T>
class TypeBuilder;
class CameraSystem;
class VirtualCamera;

class CameraBrain final : public Component {
 public:
  /// Seconds a switch of live camera takes; 0 cuts.
  float blendTime = 2.0f;
  tween::Ease blendEase = tween::Ease::InOutQuad;

  static void Describe(TypeBuilder<CameraBrain>& type);

  /// A blend is under way (from the turn that started it to the turn that reached the live camera).
  bool IsBlending() const { return blending_; }
  /// The virtual camera the brain follows now, or none.
  VirtualCamera* LiveCamera() const { return live_.Get(); }

  /// The brain's turn, from the camera system once a frame.
  void Advance(const CameraSystem& cameras, float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
    float fieldOfView;
  };
  Pose CurrentPose() const;
  void Apply(const Pose& pose);

  Ref<VirtualCamera> live_;
  Pose from_{};
  float elapsed_ = 0.0f;
  bool blending_ = false;
  bool everLive_ = false;
};

}  // namespace tl
