/*
 * Puts a non-throwing front on the data layer: a DataError from the library, compiler or builder
 * becomes a logged, counted error and a null or false result. All loads go through one replaceable
 * library held in a static slot.
 */
#include "platform/data/data.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/plan_builder.h"
#include "platform/data/plan_compiler.h"
#include "platform/data/stored_template.h"

namespace tl::data {

namespace {
std::atomic<int> gErrors{0};

std::shared_ptr<AssetLibrary>& LibrarySlot() {
  // Made on first use with the root "assets", which stands until ResetLibrary replaces it.
  static std::shared_ptr<AssetLibrary> library = std::make_shared<AssetLibrary>("assets");
  return library;
}
}  // namespace

void ReportError(const std::string& message) {
  ++gErrors;
  log::Error(message);
}

int ErrorCount() { return gErrors.load(); }

AssetLibrary& Library() { return *LibrarySlot(); }

std::shared_ptr<AssetLibrary> SharedLibrary() { return LibrarySlot(); }

// Holders of SharedLibrary keep the old library alive, but a plain reference from Library() does
// not, so it must not be kept across this call.
void ResetLibrary(const std::string& assetsRoot) { LibrarySlot() = std::make_shared<AssetLibrary>(assetsRoot); }

std::shared_ptr<Asset> LoadAsset(const std::string& path) {
  try {
    return Library().LoadAsset(path);
  } catch (const DataError& e) {
    ReportError(e.what());
    return nullptr;
  }
}

std::shared_ptr<const Template> LoadTemplate(const std::string& path) {
  try {
    return Library().LoadTemplate(path);
  } catch (const DataError& e) {
    ReportError(e.what());
    return nullptr;
  }
}

bool BuildScene(Runtime& runtime, const std::string& path) {
  // Compiling comes first, so an error there is reported before any object exists; only a failure
  // while stepping needs Abandon.
  BuildPlan plan;
  try {
    PlanCompiler compiler(Library());
    compiler.AddScene(Library().Read(path));
    plan = compiler.Finish();
  } catch (const DataError& e) {
    ReportError(e.what());
    return false;
  }
  PlanBuilder builder(plan, runtime, nullptr, &runtime.ActiveScene());
  try {
    builder.Step(plan.Steps());
  } catch (const DataError& e) {
    builder.Abandon();
    ReportError(e.what());
    return false;
  }
  builder.Finish();
  return true;
}

}  // namespace tl::data
