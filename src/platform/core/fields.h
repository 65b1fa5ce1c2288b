#pragma once
// Designer fields: how a FieldValue is read into a C++ member. FieldCodec<M> knows one member type; the
// common ones are here (numbers, bools, text, vectors, colours, enums as integers, object and component
// references, assets, templates, lists, records with a Describe, and designer-bound events).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/event.h"
#include "platform/core/field_value.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace tl {

/// One designer field of a component, asset or record type.
struct FieldInfo {
  std::string name;
  std::string typeName;
  bool required = false;
  /// Reads `value` into the field of `self` (a pointer to the exact registered type). False with `error` set
  /// when the value does not fit.
  std::function<bool(void* self, const FieldValue& value, std::string& error)> set;
};

template <class M, class = void>
struct FieldCodec;  // no codec: the member type cannot be a designer field

namespace detail {
inline bool Expect(const FieldValue& v, FieldValue::Kind kind, const char* wanted, std::string& error) {
  if (v.kind == kind) return true;
  error = std::string("expected ") + wanted + ", got " + FieldValue::KindName(v.kind);
  return false;
}
template <class S>
class RecordReader;
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static constexpr const char* kName = "bool";
  static bool Read(const FieldValue& v, bool& out, std::string& error) {
    if (!detail::Expect(v, FieldValue::Kind::Bool, "a bool", error)) return false;
    out = v.boolean;
    return true;
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static constexpr const char* kName = "integer";
  static bool Read(const FieldValue& v, M& out, std::string& error) {
    if (!detail::Expect(v, FieldValue::Kind::Number, "an integer", error)) return false;
    if (v.number != std::floor(v.number) || v.number < static_cast<double>(std::numeric_limits<M>::min()) ||
        v.number > static_cast<double>(std::numeric_limits<M>::max())) {
      error = "expected an integer in range, got " + std::to_string(v.number);
      return false;
    }
    out = static_cast<M>(v.number);
    return true;
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static constexpr const char* kName = "number";
  static bool Read(const FieldValue& v, M& out, std::string& error) {
    if (!detail::Expect(v, FieldValue::Kind::Number, "a number", error)) return false;
    out = static_cast<M>(v.number);
    return true;
  }
};

/// Names the data may use for an enumeration's values, besides the integers. Specialise it beside the type:
///   template <> struct EnumNames<LevelController::LoadType> {
///     static constexpr std::pair<const char*, LevelController::LoadType> kNames[] = {{"Random", …}, …};
///   };
template <class E>
struct EnumNames;

/// Enumerations are written as their integer values, or as their names where EnumNames lists them.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static constexpr const char* kName = "enumeration value";
  static bool Read(const FieldValue& v, M& out, std::string& error) {
    if constexpr (requires { EnumNames<M>::kNames; }) {
      if (v.kind == FieldValue::Kind::String) {
        for (const auto& [name, value] : EnumNames<M>::kNames) {
          if (v.text == name) {
            out = value;
            return true;
          }
        }
        error = "unknown value name \"" + v.text + "\"";
        return false;
      }
    }
    std::underlying_type_t<M> raw{};
    if (!FieldCodec<std::underlying_type_t<M>>::Read(v, raw, error)) return false;
    out = static_cast<M>(raw);
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kName = "string";
  static bool Read(const FieldValue& v, std::string& out, std::string& error) {
    if (!detail::Expect(v, FieldValue::Kind::String, "a string", error)) return false;
    out = v.text;
    return true;
  }
};

/// Vectors are arrays of 2, 3 or 4 numbers.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static constexpr const char* kName = "vector";
  static bool Read(const FieldValue& v, glm::vec<N, float, glm::defaultp>& out, std::string& error) {
    if (!detail::Expect(v, FieldValue::Kind::Array, "an array of numbers", error)) return false;
    if (v.items.size() != static_cast<size_t>(N)) {
      error = "expected " + std::to_string(N) + " numbers, got " + std::to_string(v.items.size());
      return false;
    }
    for (glm::length_t i = 0; i < N; ++i) {
      if (!detail::Expect(v.items[static_cast<size_t>(i)], FieldValue::Kind::Number, "a number", error)) return false;
      out[i] = static_cast<float>(v.items[static_cast<size_t>(i)].number);
    }
    return true;
  }
};

/// Rotations are three Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static constexpr const char* kName = "rotation";
  static bool Read(const FieldValue& v, Quat& out, std::string& error) {
    Vec3 euler;
    if (!FieldCodec<Vec3>::Read(v, euler, error)) return false;
    out = FromEuler(euler);
    return true;
  }
};

/// A reference to an object of the same file (or none).
template <>
struct FieldCodec<SceneObject*> {
  static constexpr const char* kName = "object reference";
  static bool Read(const FieldValue& v, SceneObject*& out, std::string& error) {
    if (v.kind == FieldValue::Kind::Null) {
      out = nullptr;
      return true;
    }
    if (v.kind == FieldValue::Kind::ComponentRef || v.kind == FieldValue::Kind::ObjectRef) {
      out = v.object;
      return true;
    }
    return detail::Expect(v, FieldValue::Kind::ObjectRef, "an object reference", error);
  }
};

/// A reference to a component of type T: a component reference, or an object reference taking the object's
/// first T.
template <class T>
struct FieldCodec<T*, std::enable_if_t<!std::is_same_v<T, SceneObject> && std::is_polymorphic_v<T>>> {
  static constexpr const char* kName = "component reference";
  static bool Read(const FieldValue& v, T*& out, std::string& error) {
    out = nullptr;
    if (v.kind == FieldValue::Kind::Null) return true;
    if (v.kind == FieldValue::Kind::ComponentRef) out = dynamic_cast<T*>(v.component);
    else if (v.kind == FieldValue::Kind::ObjectRef && v.object) out = v.object->GetComponent<T>();
    else return detail::Expect(v, FieldValue::Kind::ComponentRef, "a component reference", error);
    if (!out) error = "the referenced object has no component of the field's type";
    return out != nullptr;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* kName = FieldCodec<T*>::kName;
  static bool Read(const FieldValue& v, Ref<T>& out, std::string& error) {
    T* raw = nullptr;
    if (!FieldCodec<T*>::Read(v, raw, error)) return false;
    out = raw;
    return true;
  }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static constexpr const char* kName = "asset reference";
  static bool Read(const FieldValue& v, std::shared_ptr<A>& out, std::string& error) {
    out = nullptr;
    if (v.kind == FieldValue::Kind::Null) return true;
    if (!detail::Expect(v, FieldValue::Kind::AssetRef, "an asset reference", error)) return false;
    out = std::dynamic_pointer_cast<A>(v.asset);
    if (!out) error = "the referenced asset is of another type";
    return out != nullptr;
  }
};

template <class T>
struct FieldCodec<TemplateRef<T>> {
  static constexpr const char* kName = "template reference";
  static bool Read(const FieldValue& v, TemplateRef<T>& out, std::string& error) {
    out.source = nullptr;
    if (v.kind == FieldValue::Kind::Null) return true;
    if (!detail::Expect(v, FieldValue::Kind::TemplateRef, "a template reference", error)) return false;
    out.source = v.source;
    return true;
  }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static constexpr const char* kName = "list";
  static bool Read(const FieldValue& v, std::vector<M>& out, std::string& error) {
    if (!detail::Expect(v, FieldValue::Kind::Array, "an array", error)) return false;
    std::vector<M> items(v.items.size());
    for (size_t i = 0; i < v.items.size(); ++i) {
      if (!FieldCodec<M>::Read(v.items[i], items[i], error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

namespace detail {
/// One designer-bound listener: a registered method of a component with its constant arguments bound.
struct BoundListener {
  /// The component called; null for a service listener, which calls the first active component of its type
  /// in the open scenes, found when the event is raised.
  Component* target = nullptr;
  std::string key;
  std::function<void()> call;
};
bool ReadListeners(const FieldValue& v, std::vector<BoundListener>& out, std::string& error);
}  // namespace detail

/// Designer-bound listeners of an event, each a registered method with constant arguments:
///   [{"target": component ref, "method": "SetStars", "arguments": [2]},
///    {"service": "UIController", "method": "ActivateTutorials", "arguments": [true]}]
/// "arguments" may be left out for a method without parameters. The event's own arguments are not passed on.
template <class... Args>
struct FieldCodec<Event<Args...>> {
  static constexpr const char* kName = "event listeners";
  static bool Read(const FieldValue& v, Event<Args...>& out, std::string& error) {
    std::vector<detail::BoundListener> listeners;
    if (!detail::ReadListeners(v, listeners, error)) return false;
    for (detail::BoundListener& l : listeners)
      out.AddListener(l.target, std::move(l.key), [call = std::move(l.call)](Args...) { call(); });
    return true;
  }
};

/// Plain records with `static void Describe(RecordBuilder<S>&)` are objects of named members.
template <class S>
class RecordBuilder {
 public:
  template <class M>
  RecordBuilder& Field(std::string name, M S::*member);
  std::vector<FieldInfo>& Fields() { return fields_; }

 private:
  std::vector<FieldInfo> fields_;
};

template <class S>
struct FieldCodec<S, std::enable_if_t<requires(RecordBuilder<S>& b) { S::Describe(b); }>> {
  static constexpr const char* kName = "record";
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      RecordBuilder<S> builder;
      S::Describe(builder);
      return builder.Fields();
    }();
    return fields;
  }
  static bool Read(const FieldValue& v, S& out, std::string& error) {
    if (!detail::Expect(v, FieldValue::Kind::Object, "an object", error)) return false;
    for (const auto& [key, value] : v.members) {
      const FieldInfo* field = nullptr;
      for (const FieldInfo& f : Fields())
        if (f.name == key) field = &f;
      if (!field) {
        error = "unknown member \"" + key + "\"";
        return false;
      }
      if (!field->set(&out, value, error)) {
        error = key + ": " + error;
        return false;
      }
    }
    return true;
  }
};

/// The FieldInfo of member `member` of S.
template <class S, class M>
FieldInfo MakeField(std::string name, M S::*member) {
  FieldInfo info;
  info.name = std::move(name);
  info.typeName = FieldCodec<M>::kName;
  info.set = [member](void* self, const FieldValue& value, std::string& error) {
    return FieldCodec<M>::Read(value, static_cast<S*>(self)->*member, error);
  };
  return info;
}

template <class S>
template <class M>
RecordBuilder<S>& RecordBuilder<S>::Field(std::string name, M S::*member) {
  fields_.push_back(MakeField(std::move(name), member));
  return *this;
}

template <class T>
T* TemplateRef<T>::Instantiate(SceneObject* parent, const Vec3* position, const Quat* rotation) const {
  if (!source) return nullptr;
  SceneObject* root = source->Instantiate(parent, position, rotation);
  return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace tl
