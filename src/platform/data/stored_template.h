#pragma once
// A template read from a file: its compiled plan, built anew under a parent at every Instantiate. Its
// library empties the plan when the library goes (templates may hold each other in a circle).
#include <string>

#include "platform/core/asset.h"
#include "platform/data/build_plan.h"

namespace tl::data {

class StoredTemplate final : public Template {
 public:
  explicit StoredTemplate(std::string path) : path_(std::move(path)) {}

  /// The path under the assets folder.
  const std::string& Path() const { return path_; }
  const std::string& RootName() const override;
  /// Builds the whole tree, then runs its creation hooks. A value that does not fit its field is logged as
  /// a data error and nothing is left built.
  SceneObject* Instantiate(SceneObject* parent, const Vec3* position = nullptr,
                           const Quat* rotation = nullptr) const override;

  const BuildPlan& Plan() const { return plan_; }
  void SetPlan(BuildPlan plan) { plan_ = std::move(plan); }

 private:
  std::string path_;
  BuildPlan plan_;
};

}  // namespace tl::data
