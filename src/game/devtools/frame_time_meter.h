#pragma once
// Shows where the frame's CPU time goes — game logic, physics, drawing — in milliseconds, averaged over the
// last `_filterSize` frames, so a developer sees what makes a frame slow. Each frame it adds the split of the
// frame before (the current one has not been drawn yet).
#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace tl::ui {
class Text;
}

namespace tl::game {

class FrameTimeMeter final : public Component {
 public:
  static void Describe(TypeBuilder<FrameTimeMeter>& type);

  Ref<ui::Text> _text;
  /// The number of frames to average over (at least 1).
  int _filterSize = 30;

  /// "CPU ms  logic 1.2  physics 0.4  drawing 3.0" for a split in seconds.
  static std::string Format(const FramePhaseTimes& times);

  void OnCreate() override;
  void Update() override;

 private:
  /// The last frames' splits, a ring; `next_` is where the next one goes.
  std::vector<FramePhaseTimes> frames_;
  size_t next_ = 0;
  size_t filled_ = 0;
};

}  // namespace tl::game
