/*
 * Switches between virtual cameras by rewriting their priorities, then waits for the camera brain
 * to begin and end a blend before raising a one-shot event. Each camera's rest position is
 * recorded once, and both framing and the end of a shake place cameras relative to it rather than
 * to where they stand, so offsets do not add up. The first row's camera is the one that shakes and
 * whose rest position is reported.
 */
#include "game/camerawork/camera_controller.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace tl::game {

namespace {
constexpr float kShakeDuration = 0.5f;
constexpr Vec3 kShakeStrength{1.0f, 1.0f, 1.0f};
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
}  // namespace

void VirtualCameras::Describe(RecordBuilder<VirtualCameras>& record) {
  record.Field("status", &VirtualCameras::status).Field("camera", &VirtualCameras::camera);
}

void CameraController::Describe(TypeBuilder<CameraController>& type) {
  type.Field("virtualCameras", &CameraController::virtualCameras)
      .Field("onCameraBlendComplete", &CameraController::onCameraBlendComplete)
      .Field("brain", &CameraController::brain)
      .Field("camStatus", &CameraController::camStatus);
}

void CameraController::OnCreate() {
  SingletonForTemplate::OnCreate();
  onCameraBlendComplete = GameEvent();
}

void CameraController::Start() {
  camStatus = CameraStatus::Camera1;
  StartRoutine(SetCameraStatusRoutine(CameraStatus::Camera1, 0.0f));
  Camera* main = Camera::Main();
  brain = main ? main->Object().GetComponent<CameraBrain>() : nullptr;
  if (!brain) log::Error("There is no camera brain on the main camera: camera switches will never report a blend.");
  RecordRestPlaces();
}

void CameraController::RecordRestPlaces() {
  if (_restPlacesRecorded) return;
  // Set before anything is read and never cleared: a second recording after Frame would take the
  // shifted positions for rest positions.
  _restPlacesRecorded = true;
  for (const VirtualCameras& row : virtualCameras) {
    VirtualCamera* camera = row.camera.Get();
    // A camera listed in several rows gets a single rest place, and a row without a camera gets
    // none.
    const bool listed = std::any_of(_restPlaces.begin(), _restPlaces.end(),
                                    [camera](const RestPlace& place) { return place.camera.Get() == camera; });
    if (camera && !listed) _restPlaces.push_back({Ref<VirtualCamera>(camera), camera->GetTransform().Position()});
  }
  const VirtualCamera* shaken = virtualCameras.empty() ? nullptr : virtualCameras.front().camera.Get();
  if (shaken) _initialCameraPosition = shaken->GetTransform().Position();
}

std::optional<Vec3> CameraController::RestPosition() {
  // Records on demand, so the answer does not depend on Start having run; it is empty when there
  // is no first row or its camera is missing.
  RecordRestPlaces();
  if (virtualCameras.empty() || !virtualCameras.front().camera) return std::nullopt;
  return _initialCameraPosition;
}

void CameraController::Frame(Vec3 offset) {
  RecordRestPlaces();
  // A shake still playing would go on moving the first camera after it has been placed below.
  _cameraShakeTween.Kill();
  // The offset replaces the previous one: framing twice with a height of 2 leaves the cameras 2
  // above rest, not 4.
  _framingOffset = offset;
  for (const RestPlace& place : _restPlaces)
    if (VirtualCamera* camera = place.camera.Get()) camera->GetTransform().SetPosition(place.position + offset);
}

void CameraController::SetCameraStatus(CameraStatus status, float delay) {
  StartRoutine(SetCameraStatusRoutine(status, delay));
}

bool CameraController::BrainIsBlending() const { return brain && brain->IsBlending(); }

Routine CameraController::SetCameraStatusRoutine(CameraStatus status, float delay) {
  co_await WaitSeconds{delay};
  // A camera listed in several rows ends with the value of its last row.
  std::vector<std::pair<VirtualCamera*, int32_t>> priorities;
  for (const VirtualCameras& row : virtualCameras) {
    VirtualCamera* camera = row.camera.Get();
    if (!camera) continue;
    const int32_t value = row.status == status ? activeValue : passiveValue;
    auto it = std::find_if(priorities.begin(), priorities.end(), [camera](const auto& p) { return p.first == camera; });
    if (it == priorities.end()) {
      priorities.emplace_back(camera, value);
    } else {
      it->second = value;
    }
  }
  // Written only once all rows are read, so no camera passes through a value that a later row
  // overrides.
  for (const auto& [camera, value] : priorities) camera->priority = value;
  camStatus = status;
  // The brain reacts late in the frame: a switch that starts no blend leaves this routine waiting for ever.
  while (!BrainIsBlending()) co_await WaitFrame{};
  while (BrainIsBlending()) co_await WaitFrame{};
  onCameraBlendComplete.Raise();
  // A listener hears one blend only and has to subscribe again for the next switch.
  onCameraBlendComplete.RemoveAllListeners();
}

void CameraController::Shake() {
  // A request made during a shake is dropped; it neither restarts nor lengthens the one playing.
  if (_cameraShakeTween.IsPlaying()) return;
  VirtualCamera* shaken = virtualCameras.empty() ? nullptr : virtualCameras.front().camera.Get();
  if (!shaken) return;
  Ref<SceneObject> target(&shaken->Object());
  _cameraShakeTween = tween::ShakePosition(*target, kShakeDuration, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                           /*snapping=*/false, /*fadeOut=*/true)
                          .OnComplete([this, target] {
                            // The framing offset is read when the shake ends, not when it starts,
                            // and the target is checked because its object may be gone by then.
                            if (target) target->GetTransform().SetPosition(_initialCameraPosition + _framingOffset);
                          })
                          .SetLink(*this);
}

}  // namespace tl::game
