#pragma once
// A place the main camera can be: its object's world placement and a field of view. The camera brain makes
// the enabled virtual camera with the highest priority live and blends the main camera to it.
#include <cstdint>

#include "platform/core/component.h"

namespace tl {

template <class T>
class TypeBuilder;

class VirtualCamera final : public Component {
 public:
  /// Higher wins. Changes take effect at the brain's next turn, late in the frame.
  int32_t priority = 10;
  /// Full vertical angle of view in degrees, given to the main camera while this one is live.
  float fieldOfView = 60.0f;

  static void Describe(TypeBuilder<VirtualCamera>& type);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tl
