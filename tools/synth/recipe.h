#pragma once
// A sound recipe: layers of an oscillator or noise, each shaped by an envelope and a filter, mixed, faded in
// and out, and scaled to a peak. Read from JSON (see assets/sounds/recipes/).
#include <cstdint>
#include <string>
#include <vector>

namespace tl::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Envelope {
  /// Seconds up from 0 to 1, then down to `sustain`; `release` seconds down to 0 at the layer's end.
  double attack = 0.002;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.01;
};

struct Filter {
  FilterKind kind = FilterKind::None;
  /// Hz at the layer's start, gliding (exponentially) to `cutoffTo` at its end.
  double cutoff = 1000.0;
  double cutoffTo = 0.0;  // 0: stays at `cutoff`
  double q = 0.707;
};

struct Layer {
  Wave wave = Wave::Sine;
  /// Hz at the layer's start, gliding (exponentially) to `frequencyTo` at its end (0: stays).
  double frequency = 440.0;
  double frequencyTo = 0.0;
  /// Vibrato: depth as a fraction of the frequency, at `vibratoRate` Hz.
  double vibratoDepth = 0.0;
  double vibratoRate = 0.0;
  /// Tremolo: the amplitude dips by up to `tremoloDepth` (0..1) at `tremoloRate` Hz.
  double tremoloDepth = 0.0;
  double tremoloRate = 0.0;
  /// Seconds from the sound's start, and the layer's length.
  double start = 0.0;
  double length = 0.1;
  double gain = 1.0;
  /// Soft saturation before the gain (0: none).
  double drive = 0.0;
  /// Seed of the noise wave.
  uint32_t seed = 1;
  Envelope envelope;
  Filter filter;
  /// Played once per entry, `every` seconds apart: with `notes` at each note's frequency, else `count` times.
  std::vector<double> notes;
  int count = 1;
  double every = 0.0;
};

struct Recipe {
  int sampleRate = 44100;
  /// Seconds; the layers are cut there.
  double length = 0.5;
  /// The loudest sample of the result, as a fraction of full scale.
  double peak = 0.4;
  /// Raised-cosine fades at both ends, seconds: the clip starts and ends at exactly 0.
  double fadeIn = 0.003;
  double fadeOut = 0.01;
  std::vector<Layer> layers;
};

/// Parses a recipe; false with `error` (naming the field) when the text is not one.
bool ParseRecipe(const std::string& text, Recipe& out, std::string& error);

}  // namespace tl::synth
