#pragma once
// Surface properties of a collider: friction and bounciness, and how two touching colliders combine them.
// A data asset ("PhysicMaterial"), shared by the colliders that name it.
#include "platform/core/asset.h"
#include "platform/core/registry.h"

namespace tl {

/// How the values of two touching colliders combine. When the two differ, the later one in this list wins.
enum class PhysicCombine : int { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial final : public Asset {
 public:
  /// Friction coefficient, 0 (ice) and up.
  float friction = 0.6f;
  /// 0: a hit loses all its bounce; 1: none is lost.
  float bounciness = 0.0f;
  PhysicCombine frictionCombine = PhysicCombine::Average;
  PhysicCombine bounceCombine = PhysicCombine::Average;

  static void Describe(TypeBuilder<PhysicMaterial>& type);
};

/// The value two touching surfaces use, from each one's value and combine rule.
float CombineSurfaceValues(float a, PhysicCombine ruleA, float b, PhysicCombine ruleB);

}  // namespace tl
