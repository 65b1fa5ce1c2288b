#include "game/devtools/frame_time_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/text.h"

namespace tl::game {

void FrameTimeMeter::Describe(TypeBuilder<FrameTimeMeter>& type) {
  type.Field("_text", &FrameTimeMeter::_text)
      .Required()
      .Field("_filterSize", &FrameTimeMeter::_filterSize)
      .AtLeast(1);
}

namespace {
/// Far beyond any frame (a day), so the count of tenths stays in range.
constexpr double kLongestTenths = 24.0 * 3600.0 * 10000.0;

/// Seconds as milliseconds with one decimal (a half rounded up), whatever the process locale.
std::string Milliseconds(double seconds) {
  const auto tenths = static_cast<int64_t>(std::round(std::min(kLongestTenths, std::max(0.0, seconds * 10000.0))));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
}  // namespace

std::string FrameTimeMeter::Format(const FramePhaseTimes& times) {
  return "CPU ms  logic " + Milliseconds(times.logic) + "  physics " + Milliseconds(times.physics) + "  drawing " +
         Milliseconds(times.drawing);
}

void FrameTimeMeter::OnCreate() { frames_.assign(static_cast<size_t>(std::max(_filterSize, 1)), {}); }

void FrameTimeMeter::Update() {
  if (GetRuntime().FrameCount() < 2) return;  // no frame has finished yet
  frames_[next_] = GetRuntime().LastFrameTimes();
  next_ = (next_ + 1) % frames_.size();
  filled_ = std::min(filled_ + 1, frames_.size());
  FramePhaseTimes sum;
  for (size_t i = 0; i < filled_; ++i) {
    sum.logic += frames_[i].logic;
    sum.physics += frames_[i].physics;
    sum.drawing += frames_[i].drawing;
  }
  const double count = static_cast<double>(filled_);
  if (_text) _text->text = Format({sum.logic / count, sum.physics / count, sum.drawing / count});
}

}  // namespace tl::game
