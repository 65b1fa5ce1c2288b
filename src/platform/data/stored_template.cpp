/*
 * Builds a new object tree from the stored plan in one uninterrupted pass, and turns a data error
 * into a report and a null result.
 */
#include "platform/data/stored_template.h"

#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/data/data_error.h"
#include "platform/data/plan_builder.h"

namespace tl::data {

const std::string& StoredTemplate::RootName() const {
  static const std::string kNoName;
  return plan_.nodes.empty() ? kNoName : plan_.nodes.front().name;
}

SceneObject* StoredTemplate::Instantiate(SceneObject* parent, const Vec3* position, const Quat* rotation) const {
  Runtime* runtime = parent ? &parent->GetRuntime() : Runtime::Current();
  if (!runtime || plan_.nodes.empty()) {
    ReportError(path_ + ": the template cannot be built (no runtime, or it is still being read)");
    return nullptr;
  }
  PlanBuilder builder(plan_, *runtime, parent, nullptr);
  builder.PlaceRoot(position, rotation);
  try {
    // Asking for as many steps as the plan has builds the whole tree in this one call, so Finish
    // can follow without a loop.
    builder.Step(plan_.Steps());
  } catch (const DataError& e) {
    builder.Abandon();
    ReportError(e.what());
    return nullptr;
  }
  builder.Finish();
  return builder.Roots().front();
}

}  // namespace tl::data
