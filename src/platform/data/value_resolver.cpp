/*
 * Walks a raw field value and returns a copy in which references have become loaded assets, loaded
 * templates or placeholders for scene objects. Resolve starts with an empty index path, which
 * ResolveAt lengthens on the way into arrays and objects and shortens on the way out. When
 * ObjectReference meets a scene object or component, it stores that path in a RefPatch beside the
 * plan index of the target, so the placeholder can be found again and filled in once the objects
 * exist.
 */
#include "platform/data/value_resolver.h"

#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/references.h"
#include "platform/data/stored_template.h"

namespace tl::data {

namespace {
// Loads a referenced file; a missing file is a dangling reference of the field that names it.
template <class Load>
auto LoadReferenced(const std::string& path, const Where& where, Load load) {
  try {
    return load(path);
  } catch (const DataError& e) {
    // Only an error about this very path is reworded. When the referenced file exists but itself
    // names another missing file, that error passes through unchanged and keeps its own location.
    if (e.MissingFile() == path) throw DataError(where() + ": dangling reference \"" + path + "\" (no such file)");
    throw;
  }
}
}  // namespace

std::string MissingRequired(const FieldInfo& info) {
  // The wording depends on the type name alone: one that contains "reference" gets the first
  // message, any other the second.
  return info.typeName.find("reference") != std::string::npos ? "missing required reference" : "missing required value";
}

FieldValue ValueResolver::Resolve(const FieldValue& raw, const Where& where, std::vector<RefPatch>& patches) {
  std::vector<uint32_t> path;
  return ResolveAt(raw, where, path, patches);
}

FieldValue ValueResolver::ResolveAt(const FieldValue& raw, const Where& where, std::vector<uint32_t>& path,
                                    std::vector<RefPatch>& patches) {
  // Plain values (most of them) are copied as they are.
  if (raw.kind != FieldValue::Kind::Array && raw.kind != FieldValue::Kind::Object) return raw;
  // This has to come before the container cases below: a reference is itself written as an array
  // or object, and walking into it would copy its parts as ordinary data.
  const Reference reference = ReadReference(raw);
  FieldValue value;
  switch (reference.form) {
    case Reference::Form::Malformed: throw DataError(where() + ": " + kMalformedReference);
    case Reference::Form::Object:
    case Reference::Form::Component: return ObjectReference(reference, where, path, patches);
    case Reference::Form::Asset:
      value.kind = FieldValue::Kind::AssetRef;
      value.asset = LoadReferenced(reference.target, where, [this](const std::string& p) { return library_.LoadAsset(p); });
      return value;
    case Reference::Form::Template:
      value.kind = FieldValue::Kind::TemplateRef;
      value.source =
          LoadReferenced(reference.target, where, [this](const std::string& p) { return library_.LoadTemplate(p); });
      return value;
    case Reference::Form::None: break;
  }
  if (raw.kind == FieldValue::Kind::Array) {
    value.kind = FieldValue::Kind::Array;
    value.items.reserve(raw.items.size());
    for (size_t i = 0; i < raw.items.size(); ++i) {
      path.push_back(static_cast<uint32_t>(i));
      value.items.push_back(ResolveAt(raw.items[i], where, path, patches));
      path.pop_back();
    }
    return value;
  }
  if (raw.kind == FieldValue::Kind::Object) {
    value.kind = FieldValue::Kind::Object;
    value.members.reserve(raw.members.size());
    for (size_t i = 0; i < raw.members.size(); ++i) {
      // Members are addressed by position, not by key, so a reference in the third element of the
      // second member's array gets the path [1, 2]. The copy keeps the order of the raw members,
      // which keeps such a path valid in the result.
      path.push_back(static_cast<uint32_t>(i));
      value.members.emplace_back(raw.members[i].first, ResolveAt(raw.members[i].second, where, path, patches));
      path.pop_back();
    }
    return value;
  }
  return raw;
}

FieldValue ValueResolver::ObjectReference(const Reference& reference, const Where& where,
                                          const std::vector<uint32_t>& path, std::vector<RefPatch>& patches) {
  if (!ids_) throw DataError(where() + ": a data asset cannot refer to scene objects");
  const auto found = ids_->find(reference.target);
  if (found == ids_->end()) throw DataError(where() + ": dangling reference \"" + reference.target + "\"");
  RefPatch patch{path, found->second, -1};
  FieldValue value;
  value.kind = FieldValue::Kind::ObjectRef;
  if (reference.form == Reference::Form::Component) {
    const PlanNode& node = plan_->nodes[static_cast<size_t>(patch.node)];
    // A node's components lie side by side in the plan's list: firstComponent 4 and componentCount
    // 3 cover indices 4, 5 and 6. With two components of the same type, the first one is taken.
    for (int c = node.firstComponent; c < node.firstComponent + node.componentCount; ++c) {
      if (plan_->components[static_cast<size_t>(c)].type->name == reference.component) {
        patch.component = c;
        break;
      }
    }
    if (patch.component < 0)
      throw DataError(where() + ": object \"" + reference.target + "\" has no component \"" + reference.component +
                      "\"");
    value.kind = FieldValue::Kind::ComponentRef;
  }
  // Added only after every check has passed, so a reference that throws leaves no patch of its own
  // behind.
  patches.push_back(std::move(patch));
  return value;
}

}  // namespace tl::data
