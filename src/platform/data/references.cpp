/*
 * Tells from the keys of a JSON object whether a field value is a reference and of which form, and
 * brings paths to one spelling. ReadReference reports a bad form in its result instead of
 * throwing, so the caller decides what to do.
 */
#include "platform/data/references.h"

#include <filesystem>


namespace tl::data {

namespace {
bool OnlyStrings(const FieldValue& value) {
  for (const auto& [key, member] : value.members)
    if (member.kind != FieldValue::Kind::String) return false;
  return true;
}
}  // namespace

Reference ReadReference(const FieldValue& value) {
  Reference reference;
  if (value.kind != FieldValue::Kind::Object) return reference;
  const FieldValue* ref = value.Member("ref");
  const FieldValue* asset = value.Member("asset");
  const FieldValue* templ = value.Member("template");
  if (!ref && !asset && !templ) return reference;
  const FieldValue* component = value.Member("component");
  // Extra keys make the value malformed: "component" is allowed beside "ref" alone, so an object
  // with "asset" and "component" has 2 members where 1 is expected.
  const size_t expected = ref ? (component ? 2 : 1) : 1;
  if (value.members.size() != expected || !OnlyStrings(value) || (ref ? 1 : 0) + (asset ? 1 : 0) + (templ ? 1 : 0) != 1) {
    reference.form = Reference::Form::Malformed;
    return reference;
  }
  if (ref) {
    reference.form = component ? Reference::Form::Component : Reference::Form::Object;
    reference.target = ref->text;
    if (component) reference.component = component->text;
  } else if (asset) {
    reference.form = Reference::Form::Asset;
    reference.target = NormalPath(asset->text);
  } else {
    reference.form = Reference::Form::Template;
    reference.target = NormalPath(templ->text);
  }
  return reference;
}

std::string NormalPath(const std::string& path) {
  // Works on the text alone and does not look at the disk.
  return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace tl::data
