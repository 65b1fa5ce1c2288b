#pragma once
// Rope notices (contact reports, wrap events) are made inside the physics step but delivered after it, on
// the main thread, when the step's callbacks run: listeners may read and change the scene freely.
#include <functional>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/ref.h"
#include "platform/core/runtime.h"

namespace tl {

class RopeEvents final : public FrameSystem {
 public:
  /// After the physics world's callbacks.
  static constexpr int kFrameOrder = 110;
  static RopeEvents& Of(Runtime& runtime) { return runtime.System<RopeEvents>(); }
  explicit RopeEvents(Runtime&) {}

  /// Runs `deliver` after the current physics step, unless `owner` is gone by then.
  void Post(EngineObject& owner, std::function<void()> deliver);

  void PhysicsCallbacks() override;

 private:
  struct Pending {
    LifeHold owner;
    std::function<void()> deliver;
  };
  std::vector<Pending> pending_;
};

}  // namespace tl
