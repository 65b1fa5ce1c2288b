#pragma once
// A compiled object tree, ready to be built as often as needed: the objects in creation order (parents
// before children), their components and each component's field values with references resolved to
// positions in the plan. Scenes and templates both compile to one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/field_value.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::data {

/// Where a built object or component goes into a field's value: the item/member indices that lead from the
/// value's top to the reference, and what it names.
struct RefPatch {
  std::vector<uint32_t> path;
  int node = -1;
  /// Index into BuildPlan::components; -1 for an object reference.
  int component = -1;
};

struct PlanField {
  const FieldInfo* info = nullptr;
  /// References inside are ObjectRef / ComponentRef values whose pointers `patches` fill in at build time.
  FieldValue value;
  std::vector<RefPatch> patches;
  /// Index into BuildPlan::files of the file that wrote the value.
  int file = 0;
};

struct PlanComponent {
  const TypeInfo* type = nullptr;
  int node = -1;
  bool enabled = true;
  std::vector<PlanField> fields;
  /// Index into BuildPlan::files of the file that wrote the component.
  int file = 0;
};

struct PlanNode {
  int parent = -1;
  std::string name;
  /// Names from the root of the plan, for messages ("Level/Tow/Hook").
  std::string path;
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  int firstComponent = 0;
  int componentCount = 0;
};

struct BuildPlan {
  std::vector<std::string> files;
  std::vector<PlanNode> nodes;
  std::vector<PlanComponent> components;

  /// Units of build work: one per object and one per component.
  size_t Steps() const { return nodes.size() + components.size(); }
};

}  // namespace tl::data
