/*
 * Lists a material's fields for the registry and works out the one value two touching surfaces
 * share.
 */
#include "platform/physics/physic_material.h"

#include <algorithm>

namespace tl {

void PhysicMaterial::Describe(TypeBuilder<PhysicMaterial>& type) {
  type.Field("friction", &PhysicMaterial::friction)
      .Field("bounciness", &PhysicMaterial::bounciness)
      .Field("frictionCombine", &PhysicMaterial::frictionCombine)
      .Field("bounceCombine", &PhysicMaterial::bounceCombine);
}

float CombineSurfaceValues(float a, PhysicCombine ruleA, float b, PhysicCombine ruleB) {
  // The higher enum value wins: Average (0) against Multiply (2) multiplies, so 0.6 and 0.5 give
  // 0.3.
  switch (std::max(ruleA, ruleB)) {
    case PhysicCombine::Average: return 0.5f * (a + b);
    case PhysicCombine::Minimum: return std::min(a, b);
    case PhysicCombine::Multiply: return a * b;
    case PhysicCombine::Maximum: return std::max(a, b);
  }
  // Reached only by a value outside the enum, which then averages.
  return 0.5f * (a + b);
}

}  // namespace tl
