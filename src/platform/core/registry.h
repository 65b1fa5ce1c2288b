#pragma once
// One registration per component or asset type: its name, how to make it, its designer fields and the
// methods that can be called by name (delayed and repeated calls, designer-bound listeners). The scene
// loader, calls by name and error messages all read it.
//
//   class Tow : public Component {
//    public:
//     static void Describe(TypeBuilder<Tow>& type) {
//       type.Field("_anchor", &Tow::_anchor).Required().Field("_maxPullSpeed", &Tow::_maxPullSpeed)
//           .Method("Animate", &Tow::Animate).Method("SetStars", &Tow::SetStars, "count")
//           .Event("OnPull", &Tow::OnPull);
//     }
//   };
//   Registry::Register<Tow>("Tow");
//
// A method's parameters are designer values (int, float, bool, text, an object, component or asset
// reference); it is registered with one name per parameter, for error messages.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

namespace tl {

/// A registered method with its arguments bound: calls it on a component of the registered type.
using BoundCall = std::function<void(Component&)>;

struct ParameterInfo {
  std::string name;
  std::string typeName;
};

struct MethodInfo {
  std::string name;
  std::vector<ParameterInfo> parameters;
  /// Binds one constant designer value per parameter. An empty call, with `error` naming the parameter, when
  /// an argument is missing, extra or does not fit its parameter.
  std::function<BoundCall(const std::vector<FieldValue>& arguments, std::string& error)> bind;
};

/// A registered event: scene data can add listeners to it by name (see EventBinding).
struct EventInfo {
  std::string name;
  /// Adds `call` to the event of `owner` under (`listener`, `key`); the event's own arguments are dropped.
  std::function<void(Component& owner, EngineObject* listener, const std::string& key, std::function<void()> call)> add;
  std::function<void(Component& owner, EngineObject* listener, const std::string& key)> remove;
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
  std::vector<EventInfo> events;
  std::vector<FieldInfo> fields;
  /// Components: checks the fields together once they are all set at load; false with `error` set.
  std::function<bool(Component&, std::string& error)> check;

  const MethodInfo* FindMethod(std::string_view method) const;
  const EventInfo* FindEvent(std::string_view event) const;
  const FieldInfo* FindField(std::string_view field) const;
};

namespace detail {
/// How a bound argument of parameter type P is kept until the call: pointers to engine objects as handles,
/// so a call made after the object is gone passes null instead of a dangling pointer.
template <class P>
struct BoundArgument {
  using Stored = std::decay_t<P>;
  static P Pass(const Stored& stored) { return stored; }
};
template <class U>
struct BoundArgument<U*> {
  using Stored = Ref<U>;
  static U* Pass(const Stored& stored) { return stored.Get(); }
};

template <class Stored>
bool ReadArgument(const FieldValue& value, Stored& out, const ParameterInfo& parameter, std::string& error) {
  if (FieldCodec<Stored>::Read(value, out, error)) return true;
  error = "parameter \"" + parameter.name + "\": " + error;
  return false;
}

template <class T, class... P, size_t... I>
BoundCall BindMethod(void (T::*method)(P...), const std::vector<ParameterInfo>& parameters,
                     const std::vector<FieldValue>& arguments, std::string& error, std::index_sequence<I...>) {
  if (arguments.size() > sizeof...(P)) {
    error = "takes " + std::to_string(sizeof...(P)) + " argument(s), got " + std::to_string(arguments.size());
    return {};
  }
  if (arguments.size() < sizeof...(P)) {
    error = "missing argument for parameter \"" + parameters[arguments.size()].name + "\"";
    return {};
  }
  std::tuple<typename BoundArgument<P>::Stored...> bound;
  if (!(ReadArgument(arguments[I], std::get<I>(bound), parameters[I], error) && ...)) return {};
  return [method, bound](Component& c) {
    std::apply([&](const auto&... stored) { (static_cast<T&>(c).*method)(BoundArgument<P>::Pass(stored)...); }, bound);
  };
}
}  // namespace detail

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
  /// The number field added last must be above 0 (a data error at load otherwise).
  TypeBuilder& Positive() {
    return Limit([](double v) { return v > 0.0; }, [] { return std::string("must be above 0"); });
  }
  /// The number field added last must not be below `least`.
  TypeBuilder& AtLeast(double least) {
    return Limit([least](double v) { return v >= least; }, [least] { return "must be at least " + Number(least); });
  }
  /// The number field added last must lie in [least, most].
  TypeBuilder& Range(double least, double most) {
    return Limit([least, most](double v) { return v >= least && v <= most; },
                 [least, most] { return "must be between " + Number(least) + " and " + Number(most); });
  }
  /// A method callable by name (delayed calls: parameterless only) and bindable from scene data, with one
  /// name per parameter.
  template <class... P, class... Names>
  TypeBuilder& Method(std::string name, void (T::*method)(P...), Names... parameterNames) {
    static_assert(sizeof...(Names) == sizeof...(P), "name every parameter of a registered method");
    MethodInfo info;
    info.name = std::move(name);
    info.parameters = {ParameterInfo{std::string(parameterNames),
                                     FieldCodec<typename detail::BoundArgument<P>::Stored>::kName}...};
    info.bind = [method, parameters = info.parameters](const std::vector<FieldValue>& arguments, std::string& error) {
      return detail::BindMethod(method, parameters, arguments, error, std::index_sequence_for<P...>{});
    };
    info_.methods.push_back(std::move(info));
    return *this;
  }
  /// An event that scene data can listen to by name, through an EventBinding. (An event whose listeners are
  /// written in its owner's own data, like a button's onClick, is a Field instead.)
  template <class... Args>
  TypeBuilder& Event(std::string name, tl::Event<Args...> T::*member) {
    EventInfo info;
    info.name = std::move(name);
    info.add = [member](Component& owner, EngineObject* listener, const std::string& key, std::function<void()> call) {
      (static_cast<T&>(owner).*member).AddListener(listener, key, [call = std::move(call)](Args...) { call(); });
    };
    info.remove = [member](Component& owner, EngineObject* listener, const std::string& key) {
      (static_cast<T&>(owner).*member).RemoveListener(listener, key);
    };
    info_.events.push_back(std::move(info));
    return *this;
  }
  /// A check of the fields together, run once they are all set at load (a data error when it fails).
  TypeBuilder& Check(std::function<bool(T&, std::string& error)> check) {
    info_.check = [check = std::move(check)](Component& c, std::string& error) { return check(static_cast<T&>(c), error); };
    return *this;
  }

 private:
  static std::string Number(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  // Wraps the last field's setter: a number that `fits` refuses is a data error saying `rule`.
  template <class Fits, class Rule>
  TypeBuilder& Limit(Fits fits, Rule rule) {
    if (info_.fields.empty()) return *this;
    FieldInfo& field = info_.fields.back();
    field.set = [fits, rule, set = std::move(field.set)](void* self, const FieldValue& value, std::string& error) {
      if (value.kind == FieldValue::Kind::Number && !fits(value.number)) {
        error = rule() + ", got " + Number(value.number);
        return false;
      }
      return set(self, value, error);
    };
    return *this;
  }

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
