/*
 * Keeps an object's place in the hierarchy, its effective activation and its components in step.
 * SetActive and SetParent both end in RefreshActivation, which recomputes the effective state and
 * carries a change to the components first and then down to the children. Attach registers a new
 * component with the runtime, then creates it at once only on an active object that is not being
 * built.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/core/runtime.h"

namespace tl {

SceneObject::SceneObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime_(runtime), scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  // A number outside 0 to 31 is ignored and the old layer stays.
  if (layer >= 0 && layer < 32) layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  // Refusing a descendant as parent keeps the tree free of cycles, on which the walks up parent_
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
  // Read before relinking: Rotation() walks parent_, so afterwards it would answer for the new
  // parent.
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  const Vec3 scale = transform_.LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPlacement) {
    Vec3 localScale = scale;
    if (parent_) {
      const Vec3 parentScale = parent_->transform_.LossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale is
      // 0 keeps the world value instead of dividing by zero.
      for (int i = 0; i < 3; ++i) localScale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
    }
    const Vec3 localPosition = parent_ ? parent_->transform_.InverseTransformPoint(position) : position;
    const Quat localRotation = parent_ ? glm::inverse(parent_->transform_.Rotation()) * rotation : rotation;
    transform_.SetLocal(localPosition, localRotation, localScale);
  } else {
    // The local values stay, but the cached world matrix still belongs to the old parent.
    transform_.Invalidate();
  }
  RefreshActivation();
}

unsigned SceneObject::TypeSlot(const std::type_info& type) {
  static std::unordered_map<std::type_index, unsigned> slots;
  // The size is read before the insertion, so the first type gets 0 and the next 1; a known type
  // keeps its number.
  return slots.try_emplace(std::type_index(type), static_cast<unsigned>(slots.size())).first->second;
}

void SceneObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
  Component& c = *component;
  c.object_ = this;
  c.hooks_ = hooks;
  c.typeSlot_ = TypeSlot(typeid(c));
  components_.push_back(std::move(component));
  runtime_.RegisterHooks(c);
  if (building_ || !activeInHierarchy_) return;
  c.Create();
  c.GoLive();
}

void SceneObject::RefreshActivation() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // During a build only the flags follow the hierarchy, and no component is created or woken.
  if (building_) {
    activeInHierarchy_ = active;
    for (SceneObject* child : children_) child->RefreshActivation();
    return;
  }
  // Children depend on this object only through this flag, so an unchanged value leaves the whole
  // subtree as it was.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (active) {
      c.Create();
      c.GoLive();
    } else {
      c.GoDormant();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
}

}  // namespace tl
