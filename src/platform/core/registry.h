#pragma once
// One registration per component or asset type: its name, how to make it, its designer fields and the
// methods that can be called by name (delayed and repeated calls, designer-bound listeners). The scene
// loader, calls by name and error messages all read it.
//
//   class Tow : public Component {
//    public:
//     static void Describe(TypeBuilder<Tow>& type) {
//       type.Field("_anchor", &Tow::_anchor).Required().Field("_maxPullSpeed", &Tow::_maxPullSpeed)
//           .Method("Animate", &Tow::Animate);
//     }
//   };
//   Registry::Register<Tow>("Tow");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

namespace tl {

struct MethodInfo {
  std::string name;
  std::function<void(Component&)> call;
};

struct TypeInfo {
  TypeInfo(std::string typeName, std::type_index typeIndex) : name(std::move(typeName)), type(typeIndex) {}

  std::string name;
  std::type_index type;
  bool isAsset = false;
  /// Components: adds a new one to an object. Assets: null.
  std::function<Component&(SceneObject&)> add;
  /// Assets: makes a new one with its defaults. Components: null.
  std::function<std::shared_ptr<Asset>()> makeAsset;
  /// The pointer a field setter expects, from the component or asset.
  std::function<void*(Component&)> componentSelf;
  std::function<void*(Asset&)> assetSelf;
  std::vector<MethodInfo> methods;
  std::vector<FieldInfo> fields;

  const MethodInfo* FindMethod(std::string_view method) const;
  const FieldInfo* FindField(std::string_view field) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  /// A designer field; its member type needs a FieldCodec (see fields.h).
  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    info_.fields.push_back(MakeField(std::move(name), member));
    return *this;
  }
  /// The field added last must be given (and not null) in the data.
  TypeBuilder& Required() {
    if (!info_.fields.empty()) info_.fields.back().required = true;
    return *this;
  }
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
  /// Registers component type T under `name` (once; later calls return the same entry) and calls
  /// T::Describe when T has one.
  template <class T>
  static const TypeInfo& Register(std::string name) {
    if (TypeInfo* existing = FindMutable(std::type_index(typeid(T)))) return *existing;
    TypeInfo entry(std::move(name), std::type_index(typeid(T)));
    entry.add = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
    entry.componentSelf = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return Describe<T>(Add(std::move(entry)));
  }
  /// Registers asset type A (derived from Asset) under `name`.
  template <class A>
  static const TypeInfo& RegisterAsset(std::string name) {
    if (TypeInfo* existing = FindMutable(std::type_index(typeid(A)))) return *existing;
    TypeInfo entry(std::move(name), std::type_index(typeid(A)));
    entry.isAsset = true;
    entry.makeAsset = [] { return std::static_pointer_cast<Asset>(std::make_shared<A>()); };
    entry.assetSelf = [](Asset& a) -> void* { return static_cast<A*>(&a); };
    return Describe<A>(Add(std::move(entry)));
  }
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  /// The registration of a component's dynamic type, or nullptr.
  static const TypeInfo* Of(const Component& component) { return Find(std::type_index(typeid(component))); }
  /// Every registered type, in registration order.
  static std::vector<const TypeInfo*> All();

 private:
  template <class T>
  static const TypeInfo& Describe(TypeInfo& info) {
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
      TypeBuilder<T> builder(info);
      T::Describe(builder);
    }
    return info;
  }
  static TypeInfo* FindMutable(std::type_index type);
  static TypeInfo& Add(TypeInfo info);
};

}  // namespace tl
