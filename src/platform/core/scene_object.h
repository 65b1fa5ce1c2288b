#pragma once
// A scene object: name, layer, activation, a place in the hierarchy, a transform and components.
// Scenes own their objects; an object owns its transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/hooks.h"
#include "platform/core/transform.h"

namespace tl {

class Scene;

class SceneObject final : public EngineObject {
 public:
  SceneObject(Runtime& runtime, Scene& scene, std::string name);
  ~SceneObject() override;

  Runtime& GetRuntime() const { return runtime_; }
  Scene& GetScene() const { return *scene_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Layer number, 0 to 31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  /// Moves the object under `parent` (nullptr: the scene root), keeping its world placement unless told not to.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  bool IsDescendantOf(const SceneObject& ancestor) const;
  /// Whether Destroy was asked for this object or an ancestor (it is released at the end of the frame).
  bool DestroyRequested() const { return destroyRequested_; }

  /// Adds a component; its creation hook runs at once unless the object is still being built or inactive.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), HookMaskOf<T>());
    return ref;
  }

  /// The first component of type T (or of a type derived from T) on this object.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = As<T>(*c)) return t;
    return nullptr;
  }
  /// The first component of type T (or derived from T) on this object that `accept` takes.
  template <class T, class Accept>
  T* FindComponent(Accept&& accept) const {
    for (const auto& c : components_)
      if (T* t = As<T>(*c); t && accept(*t)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (T* t = As<T>(*c)) found.push_back(t);
    return found;
  }
  /// On this object or its nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const SceneObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> component, unsigned hooks);
  void RefreshActivation();
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (T* t = As<T>(*c)) found.push_back(t);
    for (const SceneObject* child : children_) child->CollectInChildren(found, includeInactive);
  }

  /// The number of a component's dynamic type: given on the type's first attachment, dense from 0.
  static unsigned TypeSlot(const std::type_info& type);

  /// `c` as a T, or null. Whether a dynamic type is a T is asked of dynamic_cast once per pair of types
  /// and remembered by type number, so a lookup costs a table read per component (main thread only).
  template <class T>
  static T* As(Component& c) {
    enum Answer : uint8_t { kUnknown, kIsT, kIsNotT };
    static std::vector<Answer> answers;
    if (c.typeSlot_ >= answers.size()) answers.resize(c.typeSlot_ + 1, kUnknown);
    Answer& answer = answers[c.typeSlot_];
    if (answer == kIsNotT) return nullptr;
    if (answer == kIsT) {
      if constexpr (requires(Component* base) { static_cast<T*>(base); }) return static_cast<T*>(&c);
      else return dynamic_cast<T*>(&c);
    }
    T* t = dynamic_cast<T*>(&c);
    answer = t ? kIsT : kIsNotT;
    return t;
  }

  Runtime& runtime_;
  Scene* scene_;
  std::string name_;
  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool building_ = false;
  bool destroyRequested_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t sceneSlot_ = 0;
};

}  // namespace tl
