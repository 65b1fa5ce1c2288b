/*
 * Finds the nearest object by measuring the distance to each live element and keeping the best so
 * far.
 */
#include "game/feedback/vorlan.h"

#include <limits>

#include "platform/core/scene_object.h"

namespace tl::game {

SceneObject* Vorlan::GetClosestTransform(const std::vector<Ref<SceneObject>>& transforms, const SceneObject* origin) {
  if (!origin) return nullptr;
  const Vec3 p = origin->GetTransform().Position();
  float bestDistance = std::numeric_limits<float>::infinity();
  SceneObject* best = nullptr;
  for (const Ref<SceneObject>& element : transforms) {
    SceneObject* candidate = element.Get();
    if (!candidate) continue;
    const float d = glm::distance(candidate->GetTransform().Position(), p);
    // The origin is not excluded: if it is in the list, it is measured at distance 0.
    if (d < bestDistance) {
      bestDistance = d;
      best = candidate;
    }
  }
  return best;
}

}  // namespace tl::game
