#pragma once
// A wrapping rope: straight pieces from a front end (the truck) to a back end (the hook), bending around
// solid colliders at wrap points and unwrapping when it swings back. The rope is massless and cannot
// stretch: once its path is longer than its length it pulls the back end's rigid body towards the last
// wrap point. Stepped inside every physics step, before the rigid bodies.
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_world.h"
#include "platform/rope/wrap_path.h"

namespace tl {

class Collider;
class Rigidbody;

class WrappingRope final : public Component {
 public:
  enum class CutDirection : int { FrontToBack = 0, BackToFront = 1 };

  /// Where the rope starts (the truck) and where it ends (the hook).
  Ref<SceneObject> frontEnd;
  Ref<SceneObject> backEnd;
  /// The piece at the back end, placed there each step with +z along the last piece (towards the back
  /// end). Made as a child of the rope's object when the data names none.
  Ref<SceneObject> backPiece;
  /// Rope length in world units; 0 or less: the length of the path when the rope is created.
  float length = 0.0f;
  /// Thickness (drawing, and how far wrap points sit off a surface).
  float radius = 0.05f;
  /// The most the rope changes the back end's speed, world units per second squared: a body that cannot
  /// follow (pressed against a pole) is pulled steadily, not flung.
  float maxPullAcceleration = 60.0f;
  /// Rope cut while the back end could not follow is taken back at most this much faster than the rope is
  /// being cut, world units per second.
  float catchUpSpeed = 2.0f;

  /// Raised after a physics step in which wrap points were added or removed, on the main thread. The list
  /// holds the rope's bend points from the front: the front end, then every wrap point in order, so its last
  /// entry is always the point the back piece hangs from.
  Event<WrappingRope&, const std::vector<Vec3>&> OnWrap;

  /// Cuts `amount` of rope (negative: adds rope). Front to back takes the rope in at the front end, back to
  /// front at the back end; a massless rope does not care where, only its length changes. Not below 0.
  void Cut(float amount, CutDirection direction);
  float Length() const { return length; }
  /// Length along the pieces now.
  float PathLength() const { return path_.PathLength(); }
  /// Front end, wrap points, back end (for drawing).
  std::span<const Vec3> Points() const { return points_; }
  const std::vector<rope::WrapPoint>& WrapPoints() const { return path_.Wraps(); }
  SceneObject* FrontEnd() const { return frontEnd.Get(); }
  SceneObject* BackEnd() const { return backEnd.Get(); }
  SceneObject* BackPiece() const { return backPiece.Get(); }
  /// Whether the rope is stretched along its whole path (within a centimetre): it holds or pulls the back end.
  bool Taut() const { return PathLength() >= length - 0.01f; }

  /// One step of `dt` seconds (the physics world runs it).
  void Step(float dt);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<WrappingRope>& type);

 private:
  bool Ignores(const Collider& collider) const;
  Rigidbody* PulledBody() const;
  void Pull(float dt);
  void PlaceBackPiece();

  rope::WrapPath path_;
  std::vector<Vec3> points_;
  std::vector<Vec3> bends_;
  bool placed_ = false;
  float lengthAtLastStep_ = 0.0f;
  PhysicsStepHook stepHook_;
};

}  // namespace tl
