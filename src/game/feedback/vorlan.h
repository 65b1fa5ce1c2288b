#pragma once
// A home for small scene helpers that belong to no one component.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tl::game {

class Vorlan final : public Component {
 public:
  /// The element of `transforms` whose world position is nearest to `origin`'s; the earliest of equally near
  /// ones. None for an empty list or a missing origin; destroyed elements are passed over.
  static SceneObject* GetClosestTransform(const std::vector<Ref<SceneObject>>& transforms, const SceneObject* origin);
};

}  // namespace tl::game
