/*
 * Keeps a fixed-length window of frame times and turns its mean into the label's text. OnCreate
 * sizes the window; each Update then stores the newest time before averaging, so the current delta
 * counts.
 */
#include "game/devtools/fps_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/runtime.h"
#include "platform/ui/text.h"

namespace tl::game {

void FPSMeter::Describe(TypeBuilder<FPSMeter>& type) {
  type.Field("_text", &FPSMeter::_text)
      .Required()
      .Field("_filterSize", &FPSMeter::_filterSize)
      .AtLeast(1);
}

void FPSMeter::OnCreate() { _deltaTimes.assign(static_cast<size_t>(std::max(_filterSize, 0)), 0.0f); }

void FPSMeter::Update() {
  AddToFilter(static_cast<float>(GetRuntime().DeltaTime()));
  if (_text) _text->text = FormatRate(GetAverageDeltaTime());
}

void FPSMeter::AddToFilter(float value) {
  if (_deltaTimes.empty()) return;
  for (size_t i = 1; i < _deltaTimes.size(); ++i) _deltaTimes[i - 1] = _deltaTimes[i];
  _deltaTimes.back() = value;
}

float FPSMeter::GetAverageDeltaTime() const {
  float sum = 0.0f;
  for (float deltaTime : _deltaTimes) sum += deltaTime;
  // Divides by the whole window even while starting zeros remain: with 4 slots and one frame of
  // 0.02 s the mean is 0.005, shown as 200.
  return _deltaTimes.empty() ? 0.0f : sum / static_cast<float>(_deltaTimes.size());
}

std::string FPSMeter::FormatRate(float averageDeltaTime) {
  constexpr const char* kNoRate = "FPS: --";
  // Written as a negated comparison so that NaN is caught along with zero and negative averages.
  if (!(averageDeltaTime > 0.0f)) return kNoRate;
  const float rate = 1.0f / averageDeltaTime;
  if (!std::isfinite(rate)) return kNoRate;  // an average so small that its rate overflows
  // A whole number, so "%.0f" writes it exactly, with no decimal point or grouping in any locale.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(std::round(rate)));
  return std::string("FPS: ") + digits;
}

}  // namespace tl::game
