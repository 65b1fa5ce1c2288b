#pragma once
// Turns a field's value as written into the value a FieldCodec reads: assets and templates are loaded,
// object and component references become ObjectRef / ComponentRef values to be filled in at build time.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/build_plan.h"
#include "platform/data/references.h"
#include "platform/data/where.h"

namespace tl::data {

class AssetLibrary;

class ValueResolver {
 public:
  /// `ids` maps the ids visible where the value was written to plan objects; null where no object can be
  /// named (in a data asset).
  ValueResolver(AssetLibrary& library, const std::unordered_map<std::string, int>* ids, const BuildPlan* plan)
      : library_(library), ids_(ids), plan_(plan) {}

  /// `where` ("<file>: <object path>: <Type>.<field>") starts every error message. Throws DataError.
  FieldValue Resolve(const FieldValue& raw, const Where& where, std::vector<RefPatch>& patches);

 private:
  FieldValue ResolveAt(const FieldValue& raw, const Where& where, std::vector<uint32_t>& path,
                       std::vector<RefPatch>& patches);
  FieldValue ObjectReference(const Reference& reference, const Where& where, const std::vector<uint32_t>& path,
                             std::vector<RefPatch>& patches);

  AssetLibrary& library_;
  const std::unordered_map<std::string, int>* ids_;
  const BuildPlan* plan_;
};

/// The reason given for a required field that the data leaves out or sets to null.
std::string MissingRequired(const FieldInfo& info);

}  // namespace tl::data
