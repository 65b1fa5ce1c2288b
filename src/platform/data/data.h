#pragma once
// The data layer's front: data assets and templates by path under the project's assets folder, scene
// files built into a runtime, and the count of data errors (a program with bad data stops; see design §9).
// Main thread, except where stated.
#include <memory>
#include <string>

#include "platform/core/asset.h"

namespace tl {
class Runtime;
}

namespace tl::data {

class AssetLibrary;

/// Logs `message` as an error and counts it as a data error (any thread).
void ReportError(const std::string& message);
/// Data errors reported since the program started (any thread).
int ErrorCount();

/// The library of the current project's assets folder (see project.h).
AssetLibrary& Library();
/// The same, held: a loading thread keeps it alive while it reads.
std::shared_ptr<AssetLibrary> SharedLibrary();
/// Starts a new, empty library for `assetsRoot` (UseProject calls it).
void ResetLibrary(const std::string& assetsRoot);

/// The data asset at `path`; nullptr, with the error reported, when it cannot be loaded.
std::shared_ptr<Asset> LoadAsset(const std::string& path);
/// The same for an asset of type A; nullptr, with an error reported, when the file holds another type.
template <class A>
std::shared_ptr<A> LoadAsset(const std::string& path) {
  std::shared_ptr<Asset> asset = LoadAsset(path);
  auto typed = std::dynamic_pointer_cast<A>(asset);
  if (asset && !typed) ReportError(path + ": the asset is not of the type asked for");
  return typed;
}
/// The template at `path`; nullptr, with the error reported, when it cannot be loaded.
std::shared_ptr<const Template> LoadTemplate(const std::string& path);

/// Builds the objects of a scene file into the runtime's active scene at once, creation hooks included.
/// False, with the error reported and nothing built, when the file has bad data.
bool BuildScene(Runtime& runtime, const std::string& path);

}  // namespace tl::data
