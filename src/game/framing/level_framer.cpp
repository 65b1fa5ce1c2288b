/*
 * Compares the current level and the screen's aspect with the last pair framed, every late update,
 * and works only when one of them differs. The level is then reduced to a list of world points,
 * which are fitted into the clear part of the view of the first virtual camera. The resulting
 * offset goes to the camera controller; nothing here moves a camera directly.
 */
#include "game/framing/level_framer.h"

#include "game/camerawork/camera_controller.h"
#include "game/flow/level_controller.h"
#include "game/framing/level_framing.h"
#include "game/framing/mesh_corners.h"
#include "game/framing/view_fit.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/target_car_controller.h"
#include "game/towing/tow.h"
#include "game/towing/tow_controller.h"
#include "platform/camera/camera.h"

namespace tl::game {

void LevelFramer::Describe(TypeBuilder<LevelFramer>& type) {
  // Even two opposite margins at 0.45 leave a tenth of the screen clear. The fit divides by the
  // width of that band, so it must stay above zero.
  type.Field("topMargin", &LevelFramer::topMargin).Range(0.0, 0.45)
      .Field("bottomMargin", &LevelFramer::bottomMargin).Range(0.0, 0.45)
      .Field("sideMargin", &LevelFramer::sideMargin).Range(0.0, 0.45);
}

std::vector<Vec3> LevelFramer::FramedPoints(const SceneObject& level) {
  std::vector<Vec3> points;
  // A level's own box wins outright: its eight corners are returned and no mesh is looked at.
  if (const LevelFraming* own = level.GetComponentInChildren<LevelFraming>()) {
    const auto corners = own->Corners();
    points.assign(corners.begin(), corners.end());
    return points;
  }
  for (const TowController* tows : level.GetComponentsInChildren<TowController>())
    for (const Ref<Tow>& tow : tows->Tows()) {
      // Empty entries are skipped, and a tow without an anchor adds only its own meshes.
      if (!tow) continue;
      AppendMeshCorners(tow->Object(), points);
      if (const Anchor* hook = tow->Anchor()) AppendMeshCorners(hook->Object(), points);
    }
  for (const TargetCarController* cars : level.GetComponentsInChildren<TargetCarController>())
    for (const Ref<TargetCar>& car : cars->Cars())
      if (car) AppendMeshCorners(car->Object(), points);
  return points;
}

void LevelFramer::Frame(const SceneObject& level) {
  CameraController* cameras = CameraController::Instance();
  const VirtualCamera* base =
      cameras && !cameras->virtualCameras.empty() ? cameras->virtualCameras.front().camera.Get() : nullptr;
  // The fit is measured from the rest position, while rotation and field of view come from the
  // base camera. Without either one the cameras are left alone.
  const std::optional<Vec3> rest = cameras ? cameras->RestPosition() : std::nullopt;
  if (!base || !rest) return;
  const ViewLens lens{base->GetTransform().Rotation(), base->fieldOfView, Camera::Aspect()};
  const ScreenMargins margins{topMargin, bottomMargin, sideMargin};
  // The same test as in FramedPoints, so the box is centred and gathered meshes keep the view.
  const bool own = level.GetComponentInChildren<LevelFraming>() != nullptr;
  cameras->Frame(FitOffset(FramedPoints(level), *rest, lens, margins, own ? FitMode::Centre : FitMode::KeepView));
}

void LevelFramer::LateUpdate() {
  const LevelController* levels = LevelController::Instance();
  SceneObject* level = levels ? levels->CurrentLevelObject() : nullptr;
  if (!level) return;
  if (level == framedLevel_.Get() && Camera::Aspect() == framedAspect_) return;
  framedLevel_ = level;
  framedAspect_ = Camera::Aspect();
  Frame(*level);
}

}  // namespace tl::game
