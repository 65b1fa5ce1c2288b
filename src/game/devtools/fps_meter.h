#pragma once
// Shows the frame rate in a label, "FPS: " and the rate from the frame time averaged over the last
// `_filterSize` frames. The average starts from zeros, so the first frames show a high rate.
#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace tl::ui {
class Text;
}

namespace tl::game {

class FPSMeter final : public Component {
 public:
  static void Describe(TypeBuilder<FPSMeter>& type);

  Ref<ui::Text> _text;
  /// The number of frames to average over (at least 1).
  int _filterSize = 1;

  /// "FPS: " and 1 / `averageDeltaTime` rounded to a whole number; "FPS: --" when that has no finite value.
  static std::string FormatRate(float averageDeltaTime);

  void OnCreate() override;
  void Update() override;

 private:
  void AddToFilter(float value);
  float GetAverageDeltaTime() const;

  /// The last frame times in seconds, oldest first.
  std::vector<float> _deltaTimes;
};

}  // namespace tl::game
