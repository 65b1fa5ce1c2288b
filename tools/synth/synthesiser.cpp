/*
 * Turns a recipe into 16-bit samples. Render adds every play of every layer into one buffer of
 * doubles through AddLayer, which makes a wave sample, filters and saturates it, and then applies
 * gain, tremolo and envelope. Fades and scaling wait until the mix is complete, because the scale
 * depends on the loudest sample after fading. Phase, noise and filter memory start afresh for each
 * play, so plays share only the mix.
 */
#include "synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tl::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
/// The filter's coefficients follow a gliding cutoff this often (samples).
constexpr int kFilterRefresh = 16;

/// A small, seeded generator (xorshift32) so noise is the same everywhere.
class Noise {
 public:
  // Xorshift can never leave a state of 0, so a seed of 0 is replaced by a fixed non-zero one.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the state onto -1 to 1: the largest, 4294967295, gives 2 - 1 = 1.
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

/// A second-order filter (the usual cookbook forms).
class Biquad {
 public:
  void Set(FilterKind kind, double cutoff, double q, double sampleRate) {
    // Keeps the cutoff below half the sample rate, the highest frequency samples can carry: at
    // 8000 Hz a cutoff of 20000 becomes 3600.
    const double w = kTwoPi * std::clamp(cutoff, 10.0, 0.45 * sampleRate) / sampleRate;
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case FilterKind::LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
      case FilterKind::HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
      case FilterKind::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
      case FilterKind::None: b0 = 1 + alpha; break;
    }
    const double a0 = 1 + alpha;
    // Only the coefficients change. The past samples stay, so a gliding cutoff can be updated in
    // mid-sound without restarting the filter.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values move first; otherwise x2_ and y2_ would receive the new sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double Wave(Wave wave, double phase, Noise& noise) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * phase - 1.0;
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Noise: return noise.Next();
  }
  return 0.0;
}

/// Glides exponentially from `from` to `to` (0: no glide) as `t` goes from 0 to 1.
double Glide(double from, double to, double t) { return to > 0.0 && from > 0.0 ? from * std::pow(to / from, t) : from; }

// A zero attack or decay is never divided by, since its branch cannot be taken for `t` of 0 or
// more. The release scales the level reached so far: with sustain 0.5, length 1 and release 0.2,
// `t` = 0.9 gives 0.5 * 0.5 = 0.25.
double EnvelopeAt(const Envelope& e, double t, double length) {
  double level;
  if (t < e.attack) level = t / e.attack;
  else if (t < e.attack + e.decay) level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
  else level = e.sustain;
  const double releaseFrom = length - e.release;
  if (e.release > 0.0 && t > releaseFrom) level *= std::max(0.0, (length - t) / e.release);
  return level;
}

/// Adds one play of `layer` at `frequency`, starting `start` seconds in, to `mix`.
void AddLayer(const Layer& layer, double frequency, double start, int sampleRate, std::vector<double>& mix) {
  const auto first = static_cast<long>(std::lround(start * sampleRate));
  const auto frames = static_cast<long>(std::lround(layer.length * sampleRate));
  Noise noise(layer.seed);
  Biquad filter;
  double phase = 0.0;
  for (long i = 0; i < frames && first + i < static_cast<long>(mix.size()); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double progress = layer.length > 0.0 ? t / layer.length : 0.0;
    // True at `i` = 0, so the filter has its coefficients before the first sample passes through
    // it.
    if (layer.filter.kind != FilterKind::None && i % kFilterRefresh == 0)
      filter.Set(layer.filter.kind, Glide(layer.filter.cutoff, layer.filter.cutoffTo, progress), layer.filter.q, sampleRate);
    // The target is scaled with the note, so all notes glide by the same interval: if the layer
    // goes from 440 to 880, a note at 220 ends at 440. A `frequencyTo` of 0 stays 0, which means
    // no glide.
    double f = Glide(frequency, layer.frequencyTo * (frequency / layer.frequency), progress);
    f *= 1.0 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t);
    double x = Wave(layer.wave, phase, noise);
    // Phase is added up from step to step, so a changing frequency bends the wave without a jump.
    phase += f / sampleRate;
    phase -= std::floor(phase);
    if (layer.filter.kind != FilterKind::None) x = filter.Process(x);
    // The division keeps an input of 1 at 1 whatever the drive.
    if (layer.drive > 0.0) x = std::tanh(x * (1.0 + layer.drive)) / std::tanh(1.0 + layer.drive);
    // Swings between 1 and 1 - `tremoloDepth`: a depth of 0.4 dips to 0.6.
    const double tremolo = 1.0 - layer.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremoloRate * t));
    if (first + i >= 0) mix[static_cast<size_t>(first + i)] += x * layer.gain * tremolo * EnvelopeAt(layer.envelope, t, layer.length);
  }
}

/// A raised-cosine ramp, 0 at `t` = 0 and 1 at `t` = `length`.
double Ramp(double t, double length) { return t >= length ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * t / length); }

}  // namespace

std::vector<int16_t> Render(const Recipe& recipe) {
  // At least one frame, so that `frames - 1` below cannot wrap around.
  const auto frames = static_cast<size_t>(std::max(1L, std::lround(recipe.length * recipe.sampleRate)));
  std::vector<double> mix(frames, 0.0);
  for (const Layer& layer : recipe.layers) {
    const size_t plays = layer.notes.empty() ? static_cast<size_t>(std::max(layer.count, 1)) : layer.notes.size();
    for (size_t n = 0; n < plays; ++n)
      AddLayer(layer, layer.notes.empty() ? layer.frequency : layer.notes[n], layer.start + layer.every * static_cast<double>(n),
               recipe.sampleRate, mix);
  }
  const double last = static_cast<double>(frames - 1);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / recipe.sampleRate;
    // Measured from the last sample, so the fade-out reaches 0 on that sample itself.
    const double fromEnd = (last - static_cast<double>(i)) / recipe.sampleRate;
    mix[i] *= (recipe.fadeIn > 0.0 ? Ramp(t, recipe.fadeIn) : 1.0) * (recipe.fadeOut > 0.0 ? Ramp(fromEnd, recipe.fadeOut) : 1.0);
  }
  double loudest = 0.0;
  for (double x : mix) loudest = std::max(loudest, std::abs(x));
  // A silent mix gets a scale of 0, which avoids dividing by zero.
  const double scale = loudest > 0.0 ? recipe.peak / loudest : 0.0;
  std::vector<int16_t> out(frames);
  for (size_t i = 0; i < frames; ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale * 32767.0), -32767L, 32767L));
  return out;
}

}  // namespace tl::synth
