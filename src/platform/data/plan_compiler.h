#pragma once
// Compiles scene and template files into a BuildPlan: checks every key, type and field name, places
// templates inside (with their own id, placement and field overrides), resolves references and checks
// required fields. Throws DataError naming the file, the object path and the field.
//
// An object:   {"id", "name", "layer", "active", "position", "rotation", "scale", "rect",
//               "components": [{"type": "Name", "enabled"?, <field>: <value>, …}], "children": [objects]}
// A placement: {"template": "path", "id", "name", "layer", "active", "position", "rotation", "scale",
//               "overrides": [{"target"?: "inner id", "component": "Type", "fields": {<field>: <value>}}]}
// Ids are visible within their file; a placement's inner ids are visible to the placing file as
// "placementId/innerId". Override values are read where the placement is written.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/build_plan.h"
#include "platform/data/document.h"
#include "platform/data/where.h"

namespace tl::data {

class AssetLibrary;

class PlanCompiler {
 public:
  explicit PlanCompiler(AssetLibrary& library) : library_(library) {}

  /// The objects of a scene file ({"name": …, "objects": [ … ]}) become roots of the plan.
  void AddScene(const std::shared_ptr<const Document>& document);
  /// The one object of a template file becomes the root of the plan.
  void AddTemplate(const std::shared_ptr<const Document>& document);
  /// Resolves every field value and checks required fields; the compiler is spent afterwards.
  BuildPlan Finish();

 private:
  struct Scope {
    int file = 0;
    std::unordered_map<std::string, int> ids;
  };
  struct Pending {
    std::string name;
    const FieldInfo* info = nullptr;
    const FieldValue* raw = nullptr;
    int scope = 0;
  };
  struct ComponentSource {
    int scope = 0;
    std::vector<Pending> fields;
  };

  int NewScope(const std::shared_ptr<const Document>& document);
  int AddObject(const FieldValue& written, int scope, int parent, const std::string& parentPath,
                const std::string* nameOverride);
  int PlaceTemplate(const FieldValue& written, int scope, int parent, const std::string& parentPath,
                    const std::string* outerName);
  void ReadPlacement(const FieldValue& written, PlanNode& node, const Where& where);
  void AddComponent(const FieldValue& written, int node, int scope, const Where& where, const std::string* typeName);
  void SetField(int component, const std::string& name, const FieldValue& raw, int scope);
  void ApplyOverrides(const FieldValue& overrides, int innerScope, int outerScope, int root, const Where& where);
  int FindComponent(int node, const std::string& typeName) const;
  /// "<file>: <object path>" and "<file>: <object path>: <Type>.<field>", for messages.
  std::string At(int scope, const std::string& path) const;
  std::string FieldAt(int scope, int component, const std::string& field) const;

  AssetLibrary& library_;
  BuildPlan plan_;
  std::deque<Scope> scopes_;
  std::vector<ComponentSource> sources_;
  std::vector<std::shared_ptr<const Document>> documents_;
  std::vector<std::string> placing_;
};

}  // namespace tl::data
