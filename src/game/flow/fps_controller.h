#pragma once
// Fixes the frame rate once, at the first frame: the designer's target rate, vertical synchronisation off.
#include <cstdint>

#include "game/flow/singleton_for_template.h"
#include "platform/core/registry.h"

namespace tl::game {

class FPSController final : public SingletonForTemplate<FPSController> {
 public:
  static void Describe(TypeBuilder<FPSController>& type) { type.Field("targetFPS", &FPSController::targetFPS); }

  /// Frames per second the windowed runner holds.
  std::int32_t targetFPS = 60;

  void Start() override;
};

}  // namespace tl::game
