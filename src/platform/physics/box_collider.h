#pragma once
// A box collider: an axis-aligned box in its object's local space.
#include "platform/physics/collider.h"

namespace tl {

class BoxCollider final : public Collider {
 public:
  /// Edge lengths in local units (scaled by the object's scale).
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);

  ColliderShape Shape() const override;
  static void Describe(TypeBuilder<BoxCollider>& type);

 private:
  Vec3 size_{1.0f};
};

}  // namespace tl
