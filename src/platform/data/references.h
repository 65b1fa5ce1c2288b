#pragma once
// The reference forms of the data files:
//   {"ref": "id"}                      an object of the same file (ids of placed templates: "placement/id")
//   {"ref": "id", "component": "Type"} a component on it
//   {"asset": "path"}                  a data asset file
//   {"template": "path"}               a template file
#include <string>

#include "platform/core/field_value.h"

namespace tl::data {

struct Reference {
  enum class Form { None, Object, Component, Asset, Template, Malformed };
  Form form = Form::None;
  /// The id for object and component references, the path for assets and templates.
  std::string target;
  /// The component's type name for component references.
  std::string component;
};

/// The reference `value` is written as, Form::None for any other value, or Form::Malformed for a value that
/// starts like a reference but is none of the forms above (kMalformedReference says why).
Reference ReadReference(const FieldValue& value);
inline constexpr const char* kMalformedReference =
    R"(a reference is {"ref": "id"}, {"ref": "id", "component": "Type"}, {"asset": "path"} or {"template": "path"})";

/// "scenes/../levels/a.json" → "levels/a.json": one key per file.
std::string NormalPath(const std::string& path);

}  // namespace tl::data
