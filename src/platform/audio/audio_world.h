#pragma once
// The audio sources' share of the frame: game time handed to the backend once a frame, and every sound held
// while the application is in the background.
#include "platform/core/frame_system.h"

namespace tl {

class Runtime;

class AudioWorld final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 450;
  explicit AudioWorld(Runtime& runtime) : runtime_(runtime) {}
  static AudioWorld& Of(Runtime& runtime);

  void EndFrame() override;
  void ApplicationPaused(bool paused) override;

 private:
  Runtime& runtime_;
};

}  // namespace tl
