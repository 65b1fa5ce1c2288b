#pragma once
// Builds the objects of a BuildPlan, in steps so that a scene can be built across frames. Objects are made
// in build mode: no creation hook runs until Finish, when the whole tree exists.
#include <cstddef>
#include <vector>

#include "platform/data/build_plan.h"

namespace tl {
class Runtime;
class Scene;
class SceneObject;
class Component;
}  // namespace tl

namespace tl::data {

class PlanBuilder {
 public:
  /// Roots go under `parent`, or at the root of `scene` when there is no parent.
  PlanBuilder(const BuildPlan& plan, Runtime& runtime, SceneObject* parent, Scene* scene);

  /// Places the (single) root at a world position and rotation instead of its own local placement.
  void PlaceRoot(const Vec3* position, const Quat* rotation);
  /// Does up to `steps` units of work (an object or a component's fields each); true when all is done.
  /// Throws DataError when a value does not fit its field.
  bool Step(size_t steps);
  /// Runs the creation hooks of the whole tree.
  void Finish();
  /// Destroys what was built; no hook had run on it.
  void Abandon();

  /// Share of the work done, 0 to 1.
  float Fraction() const;
  const std::vector<SceneObject*>& Roots() const { return roots_; }

 private:
  void BuildNode(size_t index);
  void SetFields(size_t index);

  const BuildPlan& plan_;
  Runtime& runtime_;
  SceneObject* parent_;
  Scene* scene_;
  const Vec3* rootPosition_ = nullptr;
  const Quat* rootRotation_ = nullptr;
  std::vector<SceneObject*> objects_;
  std::vector<Component*> components_;
  std::vector<SceneObject*> roots_;
  size_t done_ = 0;
};

}  // namespace tl::data
