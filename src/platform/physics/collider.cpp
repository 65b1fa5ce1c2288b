/*
 * Connects collider components to the physics world and turns the fields of each collider kind
 * into a ColliderShape. Enabling adds the collider to the world; disabling or destroying it takes
 * it out, and state_ is the link that tells whether there is anything to update or remove. Setters
 * store their value and then go through ShapeChanged, which does nothing without that link, so
 * values set earlier just wait in the fields until Shape reads them.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/bullet/world_impl.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tl {

SceneObject& Contact::OtherObject() const { return other->Object(); }
Rigidbody* Contact::OtherRigidbody() const { return other->AttachedRigidbody(); }

Collider::~Collider() {
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(GetRuntime()).Impl().AddCollider(*this); }

void Collider::OnDisable() {
  // Disabling, OnDestroyed and the destructor can all reach one collider, so each removal first
  // checks that state_ is set.
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider::OnDestroyed() { OnDisable(); }

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

// No ShapeChanged here, since the material is not part of the ColliderShape.
void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> material) { material_ = std::move(material); }

void Collider::ShapeChanged() {
  if (state_) state_->world->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  const auto enabled = [](const Rigidbody& body) { return body.IsActiveAndEnabled(); };
  // The search starts at the collider's own object, so a body there wins over one on a parent, and
  // a disabled body is passed over.
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    if (Rigidbody* body = o->FindComponent<Rigidbody>(enabled)) return body;
  return nullptr;
}

Vec3 Collider::ClosestPoint(const Vec3& position) const {
  // Without a world state there is no shape to query, and the position comes back unchanged.
  return state_ ? state_->world->ClosestPoint(*state_->component, position) : position;
}

// --- The shapes -----------------------------------------------------------------------------------

void BoxCollider::SetSize(const Vec3& size) {
  // Edge lengths stay non-negative: (-2, 1, 3) is stored as (2, 1, 3).
  size_ = glm::abs(size);
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = Center();
  shape.size = size_;
  return shape;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  DescribeCollider(type);
  type.Field("size", &BoxCollider::size_);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = Center();
  shape.radius = radius_;
  return shape;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  DescribeCollider(type);
  type.Field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = Center();
  shape.radius = radius_;
  // Raised here and not in the setters, so radius and height can be set in either order: radius
  // 0.5 with height 0.6 gives 1.0, a plain sphere.
  shape.height = std::max(height_, 2.0f * radius_);
  // Clamped again because Describe exposes the field itself, past SetDirection.
  shape.direction = std::clamp(direction_, 0, 2);
  return shape;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  DescribeCollider(type);
  type.Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  // Center() is not copied, so a mesh keeps the default zero centre and its vertices alone place
  // it.
  shape.mesh = mesh_;
  shape.convex = convex_;
  return shape;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
  DescribeCollider(type);
  type.Field("convex", &MeshCollider::convex_);
}

}  // namespace tl
