/*
 * Each helper sets the kind together with the member that carries its payload, so a codec can be
 * tested without parsing a file. Nested values come from passing the results of some helpers to
 * others.
 */
#pragma once
// Designer values made in code, for tests of field codecs.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_value.h"

namespace tl::testing {

inline FieldValue Number(double n) {
  FieldValue v;
  v.kind = FieldValue::Kind::Number;
  v.number = n;
  return v;
}
inline FieldValue Text(std::string s) {
  FieldValue v;
  v.kind = FieldValue::Kind::String;
  v.text = std::move(s);
  return v;
}
inline FieldValue Array(std::vector<FieldValue> items) {
  FieldValue v;
  v.kind = FieldValue::Kind::Array;
  v.items = std::move(items);
  return v;
}
// Wraps each entry on its own: {1, 2.5} gives an Array holding two Number values, and an empty
// list still gives an Array.
inline FieldValue Numbers(const std::vector<double>& numbers) {
  std::vector<FieldValue> items;
  for (double n : numbers) items.push_back(Number(n));
  return Array(std::move(items));
}
inline FieldValue Object(std::vector<FieldMember> members) {
  FieldValue v;
  v.kind = FieldValue::Kind::Object;
  v.members = std::move(members);
  return v;
}
inline FieldValue ComponentRef(Component& c) {
  FieldValue v;
  v.kind = FieldValue::Kind::ComponentRef;
  v.component = &c;
  v.object = &c.Object();
  return v;
}

}  // namespace tl::testing
