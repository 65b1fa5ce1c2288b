#pragma once
// The rope contract over a wrapping rope (WrappingRope on the same object). The pivot the hook measures from
// is the rope's front end at first, then the last point of each wrap event. Length changes cut the rope
// front to back. Attaching records the car only: the hook at the rope's back end carries the car with its
// joint.
#include <vector>

#include "game/towing/rope_adapter.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl {
class WrappingRope;
}  // namespace tl

namespace tl::game {

class RopeForWrapPoints final : public RopeAdapter {
 public:

  static void Describe(TypeBuilder<RopeForWrapPoints>& type);

  SceneObject* BackPiece() const override;
  void Pull(float amount) override;
  void Release(float amount) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Handler of the rope's wrap event.
  void OnObjectWrap(WrappingRope& sender, const std::vector<Vec3>& wrapPoints);

  Ref<WrappingRope> _rope;
};

}  // namespace tl::game
