#include "platform/render/sample_governor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace tl::render {

SampleGovernor::SampleGovernor(int most, Settings settings, const Granted& granted)
    : settings_(settings), trialWait_(settings.trialWait) {
  for (int samples = most; samples >= 2; samples /= 2) {
    const int given = granted ? granted(samples) : samples;
    if (given > kEdgeSmoothing && std::find(steps_.begin(), steps_.end(), given) == steps_.end()) steps_.push_back(given);
  }
  if (most >= kEdgeSmoothing) steps_.push_back(kEdgeSmoothing);
  steps_.push_back(0);
  settings_.window = std::max(settings_.window, 1);
  frames_.reserve(static_cast<std::size_t>(settings_.window));
}

bool SampleGovernor::Observe(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return false;  // not a frame's length
  timeAtStep_ += seconds;
  frames_.push_back(seconds);
  if (frames_.size() < static_cast<std::size_t>(settings_.window)) return false;
  // The median: a long frame now and then (a level being built, a pause) says nothing of the samples.
  const auto middle = frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2);
  std::nth_element(frames_.begin(), middle, frames_.end());
  const double median = *middle;
  frames_.clear();

  const bool wasTrial = std::exchange(onTrial_, false);
  if (median > settings_.budget * settings_.slow) {
    if (wasTrial) trialWait_ = std::min(trialWait_ * 2.0, settings_.longestTrialWait);
    return step_ + 1 < steps_.size() && StepTo(step_ + 1, false);
  }
  if (step_ == 0) return false;
  // Room to spare goes up at once, unless a trial failed before: then it waits its turn like any other.
  const bool roomy = median < settings_.budget * settings_.room && trialWait_ <= settings_.trialWait;
  if (roomy || timeAtStep_ >= trialWait_) return StepTo(step_ - 1, true);
  return false;
}

bool SampleGovernor::StepTo(std::size_t step, bool trial) {
  step_ = step;
  onTrial_ = trial;
  timeAtStep_ = 0.0;
  return true;
}

}  // namespace tl::render
