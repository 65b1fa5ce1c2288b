// The losing side of a target car: crashes break pieces off, holes take the whole car apart, water sinks it;
// each fails the level one second later.
#include "game/camerawork/camera_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/hazards/dummy_car.h"
#include "game/towing/car_part.h"
#include "game/towing/target_car.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

namespace {
constexpr double kFailDelaySeconds = 1.0;
/// A loose piece's turn rate, radians a second per unit of launch speed.
constexpr float kSpinPerSpeed = 1.2f;
/// How steeply a loose piece leaves: upward speed per unit of outward speed.
constexpr float kLaunchRise = 0.8f;

/// Away from the blow and upward, at `speed`; straight up for a piece right at the point of the blow.
Vec3 Launch(Vec3 piece, Vec3 blow, float speed) {
  Vec3 outward = piece - blow;
  outward.y = 0.0f;
  return SafeNormalize(SafeNormalize(outward) + Vec3(0, kLaunchRise, 0)) * speed;
}

/// The convex hull a loose piece collides with: the vertices of the mesh it shows.
CollisionMesh HullOf(const render::MeshRenderer& piece) {
  const render::MeshData mesh = piece.RunTimeMesh() ? *piece.RunTimeMesh() : render::MakePrimitive(piece.mesh);
  return CollisionMesh{mesh.positions, mesh.indices};
}
}  // namespace

void TargetCar::OnContactBegin(const Contact& contact) {
  if (contact.points.empty()) return;
  SceneObject& other = contact.OtherObject();
  const Vec3 point = contact.points.front().point;
  if (DummyCar* traffic = other.GetComponent<DummyCar>()) {
    traffic->Hit();
    NoteCrash(Crash::Traffic);
    Break(point, _hitRadius);
  }
  if (TargetCar* otherCar = other.GetComponent<TargetCar>()) {
    otherCar->NoteCrash(Crash::OtherCar);
    otherCar->Break(point, _hitRadius);
    NoteCrash(Crash::OtherCar);
    Break(point, _hitRadius);
  }
}

void TargetCar::Break(Vec3 collisionPoint, float hitRadius) {
  if (TakeApart(collisionPoint, hitRadius)) onCrash.Raise();
}

bool TargetCar::TakeApart(Vec3 collisionPoint, float hitRadius) {
  if (broken_) return false;
  if (crashParticle)
    for (ParticleSystem* burst : crashParticle->Object().GetComponentsInChildren<ParticleSystem>()) burst->Play();
  broken_ = true;

  // A piece is a child of the holder with a mesh; its own children (windows, lights) go with it.
  std::vector<render::MeshRenderer*> pieces;
  if (_meshHolder)
    for (SceneObject* child : _meshHolder->Children())
      if (render::MeshRenderer* mesh = child->GetComponent<render::MeshRenderer>();
          mesh && mesh->IsActiveAndEnabled() && Distance(child->GetTransform().Position(), collisionPoint) < hitRadius)
        pieces.push_back(mesh);

  LevelController* levels = LevelController::Instance();
  SceneObject* holder = levels ? levels->CurrentLevelObject() : nullptr;
  for (render::MeshRenderer* piece : pieces) {
    SceneObject& object = piece->Object();
    if (_carPartLayer >= 0) object.SetLayer(_carPartLayer);
    auto& collider = object.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    collider.SetMesh(HullOf(*piece));
    collider.SetMaterial(_carPartMaterial);
    object.AddComponent<Rigidbody>();
    CarPart& part = object.AddComponent<CarPart>();
    part.MaxSpeed = _maxPartSpeed;
    part.launch = Launch(object.GetTransform().Position(), collisionPoint, _maxPartSpeed);
    part.spin = Cross(Vec3(0, 1, 0), part.launch) * kSpinPerSpeed;
    object.SetParent(holder, true);
  }

  if (CameraController* camera = CameraController::Instance()) camera->Shake();
  Invoke("Fail", kFailDelaySeconds);
  return true;
}

void TargetCar::DropIntoWater() {
  broken_ = true;
  Invoke("Fail", kFailDelaySeconds);
}

void TargetCar::NoteCrash(Crash cause) {
  if (!broken_ && crash_ == Crash::None) crash_ = cause;
}

void TargetCar::Fail() {
  if (GameController* game = GameController::Instance()) game->LoseGame();
}

void TargetCar::CheckHoleAndWater(Collider& other) {
  const int layer = other.Object().Layer();
  if (layer == _holeLayer) {
    NoteCrash(Crash::Hole);
    if (TakeApart(other.Object().GetTransform().Position(), kMaxFloat)) onFall.Raise();
  }
  if (layer == _waterLayer) {
    NoteCrash(Crash::Water);
    const bool whole = !broken_;
    DropIntoWater();
    if (whole) onSink.Raise();
    const Vec3 point = other.ClosestPoint(GetTransform().Position());
    splash.Instantiate(nullptr, &point, &kIdentity);
  }
}

}  // namespace tl::game
