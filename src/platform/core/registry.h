#pragma once
// One registration per component type: its name, how to add it to an object, and the methods that can be
// called by name (delayed and repeated calls, designer-bound listeners). The data layer adds designer fields.
//
//   static void Describe(TypeBuilder<Tow>& type) { type.Method("Animate", &Tow::Animate); }
//   Registry::Register<Tow>("Tow");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_object.h"

namespace tl {

struct FieldInfo;

struct MethodInfo {
  std::string name;
  std::function<void(Component&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type;
  std::function<Component&(SceneObject&)> add;
  std::vector<MethodInfo> methods;
  std::vector<std::shared_ptr<const FieldInfo>> fields;

  const MethodInfo* FindMethod(std::string_view method) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  /// A parameterless method callable by name.
  TypeBuilder& Method(std::string name, void (T::*method)()) {
    info_.methods.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  TypeInfo& Info() { return info_; }

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  /// Registers T under `name` (once; later calls return the same entry). Calls T::Describe when T has one.
  template <class T>
  static const TypeInfo& Register(std::string name) {
    TypeInfo* existing = FindMutable(std::type_index(typeid(T)));
    if (existing) return *existing;
    TypeInfo& info = Add(TypeInfo{std::move(name), std::type_index(typeid(T)),
                                  [](SceneObject& o) -> Component& { return o.AddComponent<T>(); }, {}, {}});
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
    return info;
  }
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  /// The registration of a component's dynamic type, or nullptr.
  static const TypeInfo* Of(const Component& component) { return Find(std::type_index(typeid(component))); }
  /// Every registered type, in registration order.
  static std::vector<const TypeInfo*> All();

 private:
  static TypeInfo* FindMutable(std::type_index type);
  static TypeInfo& Add(TypeInfo info);
};

}  // namespace tl
