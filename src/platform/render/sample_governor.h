#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace tl::render {

/// The samples of a picture drawn with one sample whose edges a filter smooths: the cheapest antialiasing,
/// between the fewest samples and none.
inline constexpr int kEdgeSmoothing = 1;

/// Chooses how many samples the picture is antialiased with from how long frames take. After each window of
/// frames it looks at their median: slower than the budget allows, it steps down to fewer samples (4, 2,
/// edge smoothing, then none); with room to spare, it steps back up. At a steady frame rate (a synchronised swap hides any room)
/// it tries the next step up after a quiet spell; a trial that has to be taken back makes the next one wait
/// twice as long, so a device that cannot afford more samples pays for a trial ever more rarely.
class SampleGovernor {
 public:
  struct Settings {
    double budget = 1.0 / 60.0;  ///< seconds a frame may take
    int window = 30;             ///< frames looked at for each decision
    double slow = 1.1;           ///< a median above budget × slow steps down
    double room = 0.6;           ///< a median below budget × room steps up at once
    double trialWait = 8.0;      ///< seconds at one step before a trial of the next one up
    double longestTrialWait = 128.0;
  };

  /// What the driver gives when asked for a number of samples (it may round up to a count it has).
  using Granted = std::function<int(int asked)>;

  /// Starts at `most` samples (1 is edge smoothing, below 1 none at all and nothing to choose). The steps are
  /// the halves of `most` as `granted` gives them, each once, then edge smoothing and none: a driver with four
  /// samples only goes from four to edge smoothing.
  SampleGovernor(int most, Settings settings, const Granted& granted = {});
  explicit SampleGovernor(int most) : SampleGovernor(most, Settings{}) {}

  int Samples() const { return steps_[step_]; }
  void SetBudget(double seconds) { settings_.budget = seconds; }
  /// Takes the length of one frame in seconds; true when Samples changed.
  bool Observe(double seconds);

 private:
  bool StepTo(std::size_t step, bool trial);

  Settings settings_;
  std::vector<int> steps_;  ///< most samples first, then kEdgeSmoothing, 0 last
  std::size_t step_ = 0;
  std::vector<double> frames_;
  double timeAtStep_ = 0.0;
  double trialWait_;
  bool onTrial_ = false;
};

}  // namespace tl::render
