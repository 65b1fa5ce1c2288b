/*
 * Builds a compiled plan into the runtime in small steps, so the work can be spread over several
 * calls. All objects and their components are created first and fields are set afterwards, which
 * lets a field refer to any object or component in the plan. The caller repeats Step until it
 * returns true and then calls Finish, or calls Abandon after an error.
 */
#include "platform/data/plan_builder.h"

#include "platform/core/runtime.h"
#include "platform/data/data_error.h"

namespace tl::data {

PlanBuilder::PlanBuilder(const BuildPlan& plan, Runtime& runtime, SceneObject* parent, Scene* scene)
    : plan_(plan), runtime_(runtime), parent_(parent), scene_(scene) {
  objects_.reserve(plan.nodes.size());
  components_.reserve(plan.components.size());
}

// Only the pointers are kept, so the values must stay alive until the roots are built.
void PlanBuilder::PlaceRoot(const Vec3* position, const Quat* rotation) {
  rootPosition_ = position;
  rootRotation_ = rotation;
}

float PlanBuilder::Fraction() const {
  const size_t steps = plan_.Steps();
  return steps == 0 ? 1.0f : static_cast<float>(done_) / static_cast<float>(steps);
}

bool PlanBuilder::Step(size_t steps) {
  const size_t nodes = plan_.nodes.size();
  // One counter covers both phases. With 3 nodes and 5 components, steps 0 to 2 build nodes and
  // step 4 sets the fields of component 1.
  for (size_t i = 0; i < steps && done_ < plan_.Steps(); ++i, ++done_) {
    if (done_ < nodes) {
      BuildNode(done_);
    } else {
      SetFields(done_ - nodes);
    }
  }
  return done_ == plan_.Steps();
}

void PlanBuilder::BuildNode(size_t index) {
  const PlanNode& node = plan_.nodes[index];
  // A parent index must be lower than the node's own, since the parent is looked up among the
  // objects already built.
  SceneObject& object = node.parent >= 0 ? runtime_.BeginBuild(node.name, objects_[static_cast<size_t>(node.parent)])
                        : parent_        ? runtime_.BeginBuild(node.name, parent_)
                        : scene_         ? runtime_.BeginBuild(node.name, *scene_)
                                         : runtime_.BeginBuild(node.name);
  objects_.push_back(&object);
  if (node.parent < 0) roots_.push_back(&object);
  object.SetLayer(node.layer);
  object.GetTransform().SetLocal(node.position, node.rotation, node.scale);
  // Overrides the world placement of roots after their local one is set; whichever half was not
  // given keeps the value the plan led to.
  if (node.parent < 0 && (rootPosition_ || rootRotation_)) {
    Transform& transform = object.GetTransform();
    transform.SetPositionAndRotation(rootPosition_ ? *rootPosition_ : transform.Position(),
                                     rootRotation_ ? *rootRotation_ : transform.Rotation());
  }
  if (!node.active) object.SetActive(false);
  for (int c = node.firstComponent; c < node.firstComponent + node.componentCount; ++c) {
    const PlanComponent& planned = plan_.components[static_cast<size_t>(c)];
    Component& component = planned.type->add(object);
    if (!planned.enabled) component.SetEnabled(false);
    // Appended in node order but later indexed by plan position, so the nodes' component ranges
    // must follow one another from 0 without gaps.
    components_.push_back(&component);
  }
}

void PlanBuilder::SetFields(size_t index) {
  const PlanComponent& planned = plan_.components[index];
  Component& component = *components_[index];
  void* self = planned.type->componentSelf(component);
  std::string error;
  for (const PlanField& field : planned.fields) {
    bool ok = false;
    if (field.patches.empty()) {
      ok = field.info->set(self, field.value, error);
    } else {
      // Patched in a copy, because the plan can be built again and must not keep pointers to this
      // build's objects.
      FieldValue value = field.value;
      for (const RefPatch& patch : field.patches) {
        FieldValue* at = &value;
        // Each step picks an array item or an object member by index: the path {1, 0} leads to the
        // first child of the second entry.
        for (uint32_t step : patch.path)
          at = at->kind == FieldValue::Kind::Array ? &at->items[step] : &at->members[step].second;
        at->object = objects_[static_cast<size_t>(patch.node)];
        if (patch.component >= 0) at->component = components_[static_cast<size_t>(patch.component)];
      }
      ok = field.info->set(self, value, error);
    }
    if (!ok) {
      const std::string& file = plan_.files[static_cast<size_t>(field.file)];
      const std::string& path = plan_.nodes[static_cast<size_t>(planned.node)].path;
      throw DataError(file + ": " + path + ": " + planned.type->name + "." + field.info->name + ": " + error);
    }
  }
  // Checked after all fields are in, so the type can judge them together.
  if (planned.type->check && !planned.type->check(component, error)) {
    const std::string& file = plan_.files[static_cast<size_t>(planned.file)];
    const std::string& path = plan_.nodes[static_cast<size_t>(planned.node)].path;
    throw DataError(file + ": " + path + ": " + planned.type->name + ": " + error);
  }
}

void PlanBuilder::Finish() { runtime_.EndBuild(roots_); }

// Needs only the roots recorded so far, so it also works when building stopped halfway.
void PlanBuilder::Abandon() {
  for (SceneObject* root : roots_) runtime_.Destroy(*root);
  roots_.clear();
  objects_.clear();
  components_.clear();
}

}  // namespace tl::data
