#pragma once
// Moves every live particle effect once a frame and draws its particles.
#include <vector>

#include "platform/core/frame_system.h"

namespace tl {

class ParticleSystem;
class Runtime;

class ParticleWorld final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 400;
  explicit ParticleWorld(Runtime& runtime);
  ~ParticleWorld() override;
  static ParticleWorld& Of(Runtime& runtime);

  void Add(ParticleSystem& system) { systems_.push_back(&system); }
  void Remove(ParticleSystem& system) { std::erase(systems_, &system); }

  void LateFrame() override;

 private:
  Runtime& runtime_;
  std::vector<ParticleSystem*> systems_;
  int overlay_ = 0;
};

}  // namespace tl
