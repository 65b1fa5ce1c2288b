#pragma once
// A sphere collider. Under a non-uniform scale the largest axis scales the radius.
#include "platform/physics/collider.h"

namespace tl {

class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape Shape() const override;
  static void Describe(TypeBuilder<SphereCollider>& type);

 private:
  float radius_ = 0.5f;
};

}  // namespace tl
