/*
 * Steers the object it sits on to the pose of the winning virtual camera. Each turn asks the
 * CameraSystem for the winner, starts a cut or blend if it changed, and then writes the resulting
 * pose. With no candidate, the object stays where it was left.
 */
#include "platform/camera/camera_brain.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/tween/ease_names.h"

namespace tl {

namespace {
// Slack for comparing sums of float frame steps against the blend time.
constexpr float kTimeEpsilon = 1e-6f;
}  // namespace

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
  type.Field("blendTime", &CameraBrain::blendTime).Field("blendEase", &CameraBrain::blendEase);
}

void CameraBrain::OnEnable() { GetRuntime().System<CameraSystem>().Add(*this); }

void CameraBrain::OnDisable() {
  if (CameraSystem* cameras = GetRuntime().FindSystem<CameraSystem>()) cameras->Remove(*this);
}

CameraBrain::Pose CameraBrain::CurrentPose() const {
  const Transform& t = GetTransform();
  const Camera* lens = Object().GetComponent<Camera>();
  return Pose{t.Position(), t.Rotation(), lens ? lens->fieldOfView : 60.0f};
}

void CameraBrain::Apply(const Pose& pose) {
  GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* lens = Object().GetComponent<Camera>()) lens->fieldOfView = pose.fieldOfView;
}

void CameraBrain::Advance(const CameraSystem& cameras, float deltaTime) {
  // Passing the live camera lets it win ties, so equal priorities do not restart blends.
  VirtualCamera* best = cameras.HighestPriority(live_.Get());
  if (!best) {
    live_ = nullptr;
    blending_ = false;
    return;
  }
  if (best != live_.Get()) {
    live_ = best;
    // everLive_ survives a spell without any candidate, so only the very first camera cuts
    // regardless of blendTime.
    blending_ = everLive_ && blendTime > 0.0f;
    // Taken before this turn's Apply; a switch in mid-blend thus starts from the in-between pose
    // without a jump.
    from_ = CurrentPose();
    elapsed_ = 0.0f;
    everLive_ = true;
  } else if (blending_) {
    elapsed_ += deltaTime;
    // Ending here also keeps the division below from meeting a blendTime set to 0 during a blend.
    if (elapsed_ + kTimeEpsilon >= blendTime) blending_ = false;
  }
  const Transform& t = best->GetTransform();
  const Pose target{t.Position(), t.Rotation(), best->fieldOfView};
  if (!blending_) {
    Apply(target);
    return;
  }
  const float k = tween::Evaluate(blendEase, elapsed_ / blendTime);
  Apply(Pose{Lerp(from_.position, target.position, k), Slerp(from_.rotation, target.rotation, k),
             from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * k});
}

}  // namespace tl
