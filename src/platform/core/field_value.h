#pragma once
// A designer value on its way into a field: a small tree like JSON, with references already resolved to the
// built objects, components, assets and templates they name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tl {

class Asset;
class Component;
class SceneObject;
class Template;
struct FieldMember;

struct FieldValue {
  enum class Kind { Null, Bool, Number, String, Array, Object, ObjectRef, ComponentRef, AssetRef, TemplateRef };

  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<FieldValue> items;                             // Array
  std::vector<FieldMember> members;                          // Object, in file order
  SceneObject* object = nullptr;                             // ObjectRef; the owner of a ComponentRef
  Component* component = nullptr;                            // ComponentRef
  std::shared_ptr<Asset> asset;                              // AssetRef
  std::shared_ptr<const Template> source;                    // TemplateRef

  const FieldValue* Member(std::string_view name) const;
  static const char* KindName(Kind kind);
};

/// A member of an object value. Not a std::pair: a pair of a value type inside that same type is more than
/// clang lets libstdc++ instantiate.
struct FieldMember {
  FieldMember(std::string key, FieldValue value) : first(std::move(key)), second(std::move(value)) {}
  explicit FieldMember(std::string key) : first(std::move(key)) {}
  std::string first;
  FieldValue second;
};

inline const FieldValue* FieldValue::Member(std::string_view name) const {
  for (const auto& [key, value] : members)
    if (key == name) return &value;
  return nullptr;
}

inline const char* FieldValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a bool";
    case Kind::Number: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
    case Kind::ObjectRef: return "an object reference";
    case Kind::ComponentRef: return "a component reference";
    case Kind::AssetRef: return "an asset reference";
    case Kind::TemplateRef: return "a template reference";
  }
  return "a value";
}

}  // namespace tl
