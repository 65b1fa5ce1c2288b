/*
 * Keeps the one table of registered types and finds entries in it by C++ type or by name. Add
 * moves each entry into a deque and points both maps at it there, so references already handed out
 * stay valid as more types are registered.
 */
#include "platform/core/registry.h"

#include <deque>

namespace tl {

namespace {
struct Types {
  std::deque<TypeInfo> entries;  // stable addresses
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::unordered_map<std::string, TypeInfo*> byName;
};
Types& TheTypes() {
  // Built on first use, so registering from a static initializer works whatever the initialization
  // order.
  static Types types;
  return types;
}
}  // namespace

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const MethodInfo& m : methods)
    if (m.name == method) return &m;
  return nullptr;
}

const EventInfo* TypeInfo::FindEvent(std::string_view event) const {
  for (const EventInfo& e : events)
    if (e.name == event) return &e;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

TypeInfo& Registry::Add(TypeInfo info) {
  Types& types = TheTypes();
  TypeInfo& entry = types.entries.emplace_back(std::move(info));
  types.byType.emplace(entry.type, &entry);
  // emplace keeps an existing key: if two types share a name, lookup by name goes on finding the
  // first, while All lists both.
  types.byName.emplace(entry.name, &entry);
  return entry;
}

TypeInfo* Registry::FindMutable(std::type_index type) {
  Types& types = TheTypes();
  auto it = types.byType.find(type);
  return it == types.byType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) { return FindMutable(type); }

const TypeInfo* Registry::Find(std::string_view name) {
  Types& types = TheTypes();
  auto it = types.byName.find(std::string(name));
  return it == types.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> all;
  for (const TypeInfo& t : TheTypes().entries) all.push_back(&t);
  return all;
}

}  // namespace tl
