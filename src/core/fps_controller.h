#pragma once
// Fixes the frame rate once, at the first frame: the designer's target rate, vertical synchronisation off.
#include <cstdint>

#include "core/singleton_for_template.h"

namespace tl {

class FPSController final : public SingletonForTemplate<FPSController> {
 public:
  /// Frames per second the windowed runner holds.
  std::int32_t targetFPS = 60;

  void Start() override;
};

}  // namespace tl
