#pragma once
// Base of the collider components: the shape a scene object has for physics. A collider belongs to the
// nearest rigid body among its object and ancestors; with none it is static and follows its transform.
// Colliders react to their own enabling, disabling and destruction: a collider that is not active and
// enabled is not in the physics world at all.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/physics/physic_material.h"

namespace tl {

class Rigidbody;
namespace physics_detail {
struct ColliderState;
class ContactTracker;
class WorldImpl;
}  // namespace physics_detail

/// Triangles for a mesh collider, in the collider object's local space.
struct CollisionMesh {
  std::vector<Vec3> vertices;
  /// Index triples, one per triangle.
  std::vector<uint32_t> indices;
};

/// A collider's geometry in its object's local space, before the object's scale is applied.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center{0.0f};
  /// Box: edge lengths.
  Vec3 size{1.0f};
  /// Sphere and capsule.
  float radius = 0.5f;
  /// Capsule: length from end to end, caps included.
  float height = 2.0f;
  /// Capsule: the axis it lies along, 0 = x, 1 = y, 2 = z.
  int direction = 1;
  /// Mesh: the triangles, and whether the collider is their convex hull instead.
  std::shared_ptr<const CollisionMesh> mesh;
  bool convex = false;

  bool operator==(const ColliderShape&) const = default;
};

/// One point where two colliders touch, as seen from one of them.
struct ContactPoint {
  /// World position, midway between the two surfaces.
  Vec3 point{0.0f};
  /// Unit normal pointing from the other collider towards this one.
  Vec3 normal{0.0f};
  /// Gap between the surfaces; negative when they overlap.
  float separation = 0.0f;
};

/// A solid contact as delivered to OnContactBegin.
struct Contact {
  /// The receiving side's collider.
  Collider* collider = nullptr;
  /// The collider it touches.
  Collider* other = nullptr;
  std::vector<ContactPoint> points;
  /// Velocity of this side minus the other's at the first contact point, world units per second.
  Vec3 relativeVelocity{0.0f};

  SceneObject& OtherObject() const;
  Rigidbody* OtherRigidbody() const;
};

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps (enter / exit) and pushes nothing.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Centre of the shape in the object's local space.
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  /// None: the default surface (friction 0.6, no bounce).
  const std::shared_ptr<PhysicMaterial>& Material() const { return material_; }
  void SetMaterial(std::shared_ptr<PhysicMaterial> material);

  /// The nearest enabled rigid body among the object and its ancestors, or nullptr (a static collider).
  Rigidbody* AttachedRigidbody() const;
  /// The point of the collider nearest to `position` (world space); `position` itself when it is inside.
  /// Triangle meshes give the nearest point of their surface.
  Vec3 ClosestPoint(const Vec3& position) const;

  /// The geometry the physics world builds for this collider.
  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 protected:
  /// Subclasses call this when their geometry changes; the world rebuilds the shape before its next step.
  void ShapeChanged();
  /// The designer fields every collider has: "isTrigger", "center", "material".
  template <class T>
  static void DescribeCollider(TypeBuilder<T>& type) {
    type.template Field<bool>("isTrigger", &T::isTrigger_)
        .template Field<Vec3>("center", &T::center_)
        .template Field<std::shared_ptr<PhysicMaterial>>("material", &T::material_);
  }

 private:
  friend class physics_detail::WorldImpl;
  friend class physics_detail::ContactTracker;

  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  std::shared_ptr<PhysicMaterial> material_;
  physics_detail::ColliderState* state_ = nullptr;
};

}  // namespace tl
