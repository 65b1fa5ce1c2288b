#pragma once
// One star of the star row: an outline and a fill on the star's own rectangle.
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace tl::game {

class Star final : public Component {
 public:
  static void Describe(TypeBuilder<Star>& type);

  Ref<SceneObject> _fill;
  Ref<SceneObject> _outline;

  void SetOutline();
  /// Hides the fill, then the outline; the star's scale is left as it is.
  void ResetStar();
  /// Waits `delay` seconds, then shows the fill and pops the star from nothing to full size over `duration`.
  Routine FillStar(float duration, float delay);
};

}  // namespace tl::game
