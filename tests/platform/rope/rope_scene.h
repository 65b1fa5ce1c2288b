#pragma once
// A small physics scene for rope tests: a floor, upright poles on the "Obstacle" layer, a 1000-kg box car,
// plain target objects, and ropes under one solver. One physics step per frame (50 a second).
#include <memory>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_cursor.h"
#include "platform/rope/rope_solver.h"
#include "platform/rope/wrapping_rope.h"
#include "support/headless_fixture.h"

namespace tl::testing {

class RopeScene : public HeadlessTest {
 protected:
  static constexpr int kObstacleLayer = 8;
  static constexpr int kRopeLayer = 9;
  static constexpr float kStep = 0.02f;

  RopeScene();

  /// A static box whose top face is at y = 0.
  SceneObject& Floor();
  /// An upright capsule (height 4) standing on the floor at (x, z), on the "Obstacle" layer.
  SceneObject& Pole(float x, float z, float radius);
  /// A 2 × 1 × 4 box of 1000 mass units resting on the floor, its front (local -z) facing `yawDegrees`.
  SceneObject& Car(const Vec3& center, float yawDegrees = 0.0f);
  /// The point on the car where a hook would hang: the middle of its front face, at half height.
  SceneObject& CarFront(SceneObject& car);
  SceneObject& Point(const char* name, const Vec3& at);
  /// A particle rope from `start` to `end` under the scene's solver.
  ParticleRope& Rope(SceneObject& start, SceneObject& end, float length);
  WrappingRope& Wrapping(SceneObject& front, SceneObject& back, float length = 0.0f);

  RopeSolver& Solver();

 private:
  SceneObject* solverObject_ = nullptr;
};

}  // namespace tl::testing
