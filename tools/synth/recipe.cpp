/*
 * Parses a sound recipe from JSON text and checks its numbers against fixed ranges. ReadObject
 * hands each member of an object to the lambda listed under its name; the lambdas write into the
 * struct being filled and call the readers for nested layers, envelopes and filters. The path of
 * the current field is passed down with every call, so that an error can name it, as in
 * `recipe.layers[2].filter.q`. The first problem throws RecipeError, which ParseRecipe turns into
 * false and a message.
 */
#include "recipe.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace tl::synth {

namespace {

using Json = nlohmann::json;

/// Thrown inside the parser only, with the path of the field at fault.
struct RecipeError {
  std::string message;
};

// Always throws, so code after a failed check does not run and callers need no return of their
// own.
void Fail(const std::string& where, const std::string& message) { throw RecipeError{where + ": " + message}; }

double Number(const Json& value, const std::string& where, double least, double most) {
  if (!value.is_number()) Fail(where, "expected a number");
  const double n = value.get<double>();
  // Both ends are allowed. The test is a negated range check, so a NaN, for which every comparison
  // is false, would be refused as well.
  if (!(n >= least && n <= most)) Fail(where, "expected a number from " + std::to_string(least) + " to " + std::to_string(most));
  return n;
}

template <class E>
E Named(const Json& value, const std::string& where, const std::map<std::string, E>& names) {
  // A value that is not a string drops through to the same error as an unknown name. The error
  // lists the choices in the map's order, which is alphabetical: "bandpass, highpass, lowpass".
  if (value.is_string())
    if (auto found = names.find(value.get<std::string>()); found != names.end()) return found->second;
  std::string known;
  for (const auto& [name, e] : names) known += (known.empty() ? "" : ", ") + name;
  Fail(where, "expected one of " + known);
  // Not reached, because Fail throws, but Fail is not marked [[noreturn]], so the function still
  // needs a return value here.
  return names.begin()->second;
}

/// Reads every member of `object` through the reader named for it; a member without one is an error.
void ReadObject(const Json& object, const std::string& where,
                const std::map<std::string, std::function<void(const Json&, const std::string&)>>& readers) {
  if (!object.is_object()) Fail(where, "expected an object");
  // nlohmann::json keeps members sorted by key, so the readers run in alphabetical order whatever
  // the order in the text. A reader must therefore not rely on another one having run before it.
  for (const auto& [key, value] : object.items()) {
    const auto reader = readers.find(key);
    if (reader == readers.end()) Fail(where + "." + key, "unknown field");
    reader->second(value, where + "." + key);
  }
}

constexpr double kMaxSeconds = 10.0;
constexpr double kMaxHz = 20000.0;

// Members left out keep the values already in `e`, so a recipe can change the attack alone.
void ReadEnvelope(const Json& json, const std::string& where, Envelope& e) {
  ReadObject(json, where, {
      {"attack", [&](const Json& v, const std::string& w) { e.attack = Number(v, w, 0, kMaxSeconds); }},
      {"decay", [&](const Json& v, const std::string& w) { e.decay = Number(v, w, 0, kMaxSeconds); }},
      {"sustain", [&](const Json& v, const std::string& w) { e.sustain = Number(v, w, 0, 1); }},
      {"release", [&](const Json& v, const std::string& w) { e.release = Number(v, w, 0, kMaxSeconds); }},
  });
}

void ReadFilter(const Json& json, const std::string& where, Filter& f) {
  // Giving a filter at all turns it on: an empty object means a low-pass at the default cutoff of
  // 1000 Hz. Without the member the kind stays None.
  f.kind = FilterKind::LowPass;
  // `cutoffTo` must be at least 10 when given, so the 0 that means no glide comes from leaving it
  // out.
  ReadObject(json, where, {
      {"kind", [&](const Json& v, const std::string& w) {
         f.kind = Named<FilterKind>(v, w, {{"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass},
                                            {"bandpass", FilterKind::BandPass}});
       }},
      {"cutoff", [&](const Json& v, const std::string& w) { f.cutoff = Number(v, w, 10, kMaxHz); }},
      {"cutoffTo", [&](const Json& v, const std::string& w) { f.cutoffTo = Number(v, w, 10, kMaxHz); }},
      {"q", [&](const Json& v, const std::string& w) { f.q = Number(v, w, 0.1, 30); }},
  });
}

// Starts from the struct's defaults, so an empty object is a valid layer: a 440 Hz sine lasting
// 0.1 seconds.
Layer ReadLayer(const Json& json, const std::string& where) {
  Layer l;
  // Fractions in `seed` and `count` are cut off, not refused: a count of 2.9 becomes 2. A double
  // holds every 32-bit integer exactly, so a large seed loses no digits on its way through Number.
  ReadObject(json, where, {
      {"wave", [&](const Json& v, const std::string& w) {
         l.wave = Named<Wave>(v, w, {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
                                     {"triangle", Wave::Triangle}, {"noise", Wave::Noise}});
       }},
      {"frequency", [&](const Json& v, const std::string& w) { l.frequency = Number(v, w, 1, kMaxHz); }},
      {"frequencyTo", [&](const Json& v, const std::string& w) { l.frequencyTo = Number(v, w, 1, kMaxHz); }},
      {"vibratoDepth", [&](const Json& v, const std::string& w) { l.vibratoDepth = Number(v, w, 0, 1); }},
      {"vibratoRate", [&](const Json& v, const std::string& w) { l.vibratoRate = Number(v, w, 0, 100); }},
      {"tremoloDepth", [&](const Json& v, const std::string& w) { l.tremoloDepth = Number(v, w, 0, 1); }},
      {"tremoloRate", [&](const Json& v, const std::string& w) { l.tremoloRate = Number(v, w, 0, 200); }},
      {"start", [&](const Json& v, const std::string& w) { l.start = Number(v, w, 0, kMaxSeconds); }},
      {"length", [&](const Json& v, const std::string& w) { l.length = Number(v, w, 0.001, kMaxSeconds); }},
      {"gain", [&](const Json& v, const std::string& w) { l.gain = Number(v, w, 0, 10); }},
      {"drive", [&](const Json& v, const std::string& w) { l.drive = Number(v, w, 0, 100); }},
      {"seed", [&](const Json& v, const std::string& w) { l.seed = static_cast<uint32_t>(Number(v, w, 0, 4294967295.0)); }},
      {"envelope", [&](const Json& v, const std::string& w) { ReadEnvelope(v, w, l.envelope); }},
      {"filter", [&](const Json& v, const std::string& w) { ReadFilter(v, w, l.filter); }},
      {"notes", [&](const Json& v, const std::string& w) {
         if (!v.is_array()) Fail(w, "expected an array of frequencies");
         // The index goes into the path, so a bad second note is reported at `notes[1]`. An empty
         // array is accepted and leaves the layer playing `count` times.
         for (size_t i = 0; i < v.size(); ++i) l.notes.push_back(Number(v[i], w + "[" + std::to_string(i) + "]", 1, kMaxHz));
       }},
      {"count", [&](const Json& v, const std::string& w) { l.count = static_cast<int>(Number(v, w, 1, 1000)); }},
      {"every", [&](const Json& v, const std::string& w) { l.every = Number(v, w, 0, kMaxSeconds); }},
  });
  return l;
}

}  // namespace

bool ParseRecipe(const std::string& text, Recipe& out, std::string& error) {
  // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not JSON";
    return false;
  }
  // Filled apart from `out`, so a recipe that fails halfway leaves the caller's value as it was.
  Recipe r;
  try {
    ReadObject(json, "recipe", {
        {"description", [](const Json& v, const std::string& w) { if (!v.is_string()) Fail(w, "expected text"); }},
        {"sampleRate", [&](const Json& v, const std::string& w) { r.sampleRate = static_cast<int>(Number(v, w, 8000, 96000)); }},
        {"length", [&](const Json& v, const std::string& w) { r.length = Number(v, w, 0.001, kMaxSeconds); }},
        {"peak", [&](const Json& v, const std::string& w) { r.peak = Number(v, w, 0, 1); }},
        {"fadeIn", [&](const Json& v, const std::string& w) { r.fadeIn = Number(v, w, 0, kMaxSeconds); }},
        {"fadeOut", [&](const Json& v, const std::string& w) { r.fadeOut = Number(v, w, 0, kMaxSeconds); }},
        {"layers", [&](const Json& v, const std::string& w) {
           if (!v.is_array() || v.empty()) Fail(w, "expected a list of layers");
           for (size_t i = 0; i < v.size(); ++i) r.layers.push_back(ReadLayer(v[i], w + "[" + std::to_string(i) + "]"));
         }},
    });
    // The reader above refuses an empty list but runs only if the member is present, so a recipe
    // with no `layers` is caught here.
    if (r.layers.empty()) Fail("recipe.layers", "missing");
  } catch (const RecipeError& e) {
    error = e.message;
    return false;
  }
  out = std::move(r);
  return true;
}

}  // namespace tl::synth
