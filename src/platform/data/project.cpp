/*
 * Reads the project settings into a struct, holds the one set in use, and hands parts of it to
 * others. ReadProject fills a local copy and passes it on if the whole file is valid; UseProject
 * makes a set current and resets the asset library to its folder; ApplyProject copies layers and
 * fixed step into a runtime. Helpers report problems by throwing DataError, which ReadProject
 * turns into its error text.
 */
#include "platform/data/project.h"

#include <memory>

#include "platform/core/fields.h"
#include "platform/core/files.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/data/data_error.h"
#include "platform/data/document.h"

namespace tl::data {

namespace {

template <class M>
M Read(const FieldValue& value, const std::string& where) {
  M out{};
  std::string error;
  if (!FieldCodec<M>::Read(value, out, error)) throw DataError(where + ": " + error);
  return out;
}

int LayerNumber(const std::string& text, const std::string& where) {
  // The limit of two digits keeps std::stoi from overflowing on a long number. "8" gives 8, while
  // "", "-1", "008" and "32" are refused.
  const bool digits = !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
  const int layer = digits ? std::stoi(text) : -1;
  if (layer < 0 || layer > 31) throw DataError(where + ": \"" + text + "\" is not a layer number from 0 to 31");
  return layer;
}

void ReadLayers(const FieldValue& value, ProjectSettings& out, const std::string& where) {
  if (value.kind != FieldValue::Kind::Object) throw DataError(where + ": expected {\"<number>\": \"<name>\", …}");
  for (const auto& [key, name] : value.members)
    out.layers.SetName(LayerNumber(key, where), Read<std::string>(name, where + "." + key));
}

// Both names must be known already, so this runs after ReadLayers. The place of a bad pair is
// reported by index, as in "ignoreCollisions[1]".
void ReadIgnoredPairs(const FieldValue& value, ProjectSettings& out, const std::string& where) {
  const auto pairs = Read<std::vector<std::vector<std::string>>>(value, where);
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (pairs[i].size() != 2) throw DataError(at + ": expected two layer names");
    const int a = out.layers.NameToLayer(pairs[i][0]);
    const int b = out.layers.NameToLayer(pairs[i][1]);
    if (a < 0 || b < 0) throw DataError(at + ": unknown layer \"" + (a < 0 ? pairs[i][0] : pairs[i][1]) + "\"");
    out.layers.SetCollide(a, b, false);
  }
}

// A function-local static is built at first use, so there are default settings before UseProject
// is called.
ProjectSettings& Current() {
  static ProjectSettings settings;
  return settings;
}

}  // namespace

std::string ProjectFile(const std::string& assetsRoot) { return files::Join(assetsRoot, "project.json"); }

bool ReadProject(const std::string& assetsRoot, ProjectSettings& out, std::string& error) {
  // Filled apart from `out`, which therefore stays as it was when a key is wrong.
  ProjectSettings settings;
  settings.assetsRoot = assetsRoot;
  try {
    const auto document = ReadDocument("project.json", ProjectFile(assetsRoot));
    const std::string& file = document->file;
    const FieldValue& root = document->root;
    if (root.kind != FieldValue::Kind::Object) throw DataError(file + ": the project settings are a JSON object");
    // Layer names first: the collision pairs name them.
    if (const FieldValue* layers = root.Member("layers")) ReadLayers(*layers, settings, file + ": layers");
    for (const auto& [key, value] : root.members) {
      const std::string where = file + ": " + key;
      // Already read above; without this skip it would end as an unknown key.
      if (key == "layers") continue;
      if (key == "ignoreCollisions") {
        ReadIgnoredPairs(value, settings, where);
      } else if (key == "fixedStep") {
        settings.fixedStep = Read<double>(value, where);
        // The negated comparison refuses NaN as well as zero and negative numbers.
        if (!(settings.fixedStep > 0.0)) throw DataError(where + ": the fixed step must be more than 0 seconds");
      } else if (key == "gravity") {
        settings.gravity = Read<Vec3>(value, where);
      } else if (key == "buildList") {
        settings.buildList = Read<std::vector<std::string>>(value, where);
      } else if (key == "referenceResolution") {
        settings.referenceResolution = Read<Vec2>(value, where);
      } else {
        throw DataError(where + ": unknown key");
      }
    }
  } catch (const DataError& e) {
    error = e.what();
    return false;
  }
  out = std::move(settings);
  return true;
}

void UseProject(ProjectSettings settings) {
  Current() = std::move(settings);
  // Reads the folder from Current(), since `settings` has been moved from.
  ResetLibrary(Current().assetsRoot);
}

const ProjectSettings& Project() { return Current(); }

void ApplyProject(const ProjectSettings& settings, Runtime& runtime) {
  runtime.Layers() = settings.layers;
  runtime.Settings().fixedStep = settings.fixedStep;
}

}  // namespace tl::data
