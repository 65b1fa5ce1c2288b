#pragma once
// A capsule collider: a cylinder with half-sphere caps lying along one local axis.
#include "platform/physics/collider.h"

namespace tl {

class CapsuleCollider final : public Collider {
 public:
  enum Direction : int { kAlongX = 0, kAlongY = 1, kAlongZ = 2 };

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// Length from end to end, caps included; never less than the diameter.
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int direction);

  ColliderShape Shape() const override;
  static void Describe(TypeBuilder<CapsuleCollider>& type);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = kAlongY;
};

}  // namespace tl
