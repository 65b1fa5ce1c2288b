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
  enum class Form { None, Object, Component, Asset, Template };
  Form form = Form::None;
  /// The id for object and component references, the path for assets and templates.
  std::string target;
  /// The component's type name for component references.
  std::string component;
};

/// The reference `value` is written as, or Form::None for any other value. A value that starts like a
/// reference but is not one of the forms above throws DataError with `where` in front of the reason.
Reference ReadReference(const FieldValue& value, const std::string& where);

/// "scenes/../levels/a.json" → "levels/a.json": one key per file.
std::string NormalPath(const std::string& path);

}  // namespace tl::data
