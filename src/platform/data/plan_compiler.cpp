/*
 * Flattens parsed scene and template documents into a BuildPlan in two passes. The first walks the
 * objects depth first, appends nodes and components to flat arrays linked by index, and records
 * field values as pointers into the documents. The second, Finish, resolves those values and moves
 * the plan out. Because resolving waits until the tree is complete, a reference may name an object
 * written later, and an override can replace a template's value before it is read. Each placed
 * document gets a scope for its ids, so the Add calls come first and Finish once at the end.
 */
#include "platform/data/plan_compiler.h"

#include <algorithm>
#include <initializer_list>

#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/project.h"
#include "platform/data/references.h"
#include "platform/data/value_resolver.h"

namespace tl::data {

namespace {

// The interface layout of an object's "rect" is a component of this type, made by the interface module.
constexpr const char* kRectType = "RectTransform";

void CheckKeys(const FieldValue& written, std::initializer_list<std::string_view> allowed, const Where& where) {
  for (const auto& [key, value] : written.members)
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw DataError(where() + ": " + key + ": unknown key");
}

const std::string& TextOf(const FieldValue& value, const Where& where) {
  if (value.kind != FieldValue::Kind::String)
    throw DataError(where() + ": expected a string, got " + FieldValue::KindName(value.kind));
  return value.text;
}

const FieldValue& ArrayOf(const FieldValue& value, const Where& where) {
  if (value.kind != FieldValue::Kind::Array)
    throw DataError(where() + ": expected an array, got " + FieldValue::KindName(value.kind));
  return value;
}

template <class M>
M Read(const FieldValue& value, const Where& where) {
  M out{};
  std::string error;
  if (!FieldCodec<M>::Read(value, out, error)) throw DataError(where() + ": " + error);
  return out;
}

std::string Child(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

// Makes a new scope per call, not per file: a template placed twice gets two id tables, so equal
// ids in the two copies do not clash. The document is kept in documents_ because pending fields
// point into it until Finish.
int PlanCompiler::NewScope(const std::shared_ptr<const Document>& document) {
  documents_.push_back(document);
  plan_.files.push_back(document->file);
  scopes_.push_back(Scope{static_cast<int>(plan_.files.size() - 1), {}});
  return static_cast<int>(scopes_.size() - 1);
}

std::string PlanCompiler::At(int scope, const std::string& path) const {
  return plan_.files[static_cast<size_t>(scopes_[static_cast<size_t>(scope)].file)] + ": " +
         (path.empty() ? std::string("(root)") : path);
}

// The object path comes from the component's node but the file from `scope`, so a bad override
// value is reported in the file that wrote it, not in the template.
std::string PlanCompiler::FieldAt(int scope, int component, const std::string& field) const {
  const PlanComponent& c = plan_.components[static_cast<size_t>(component)];
  return At(scope, plan_.nodes[static_cast<size_t>(c.node)].path) + ": " + c.type->name + "." + field;
}

void PlanCompiler::AddScene(const std::shared_ptr<const Document>& document) {
  const int scope = NewScope(document);
  const std::string& file = document->file;
  const FieldValue& root = document->root;
  if (root.kind != FieldValue::Kind::Object) throw DataError(file + ": a scene is {\"name\": …, \"objects\": [ … ]}");
  CheckKeys(root, {"name", "objects"}, [&] { return file; });
  if (const FieldValue* name = root.Member("name")) TextOf(*name, [&] { return file + ": name"; });
  const FieldValue* objects = root.Member("objects");
  if (!objects) return;
  for (const FieldValue& object : ArrayOf(*objects, [&] { return file + ": objects"; }).items)
    AddObject(object, scope, -1, "", nullptr);
}

void PlanCompiler::AddTemplate(const std::shared_ptr<const Document>& document) {
  // The template itself is on the chain while it is expanded, so a placement of it further down is
  // caught as placing itself.
  placing_.push_back(document->path);
  AddObject(document->root, NewScope(document), -1, "", nullptr);
  placing_.pop_back();
}

// Appends the node before its components and children, so a parent's index is lower than its
// children's. Returns the index of the node, or of the template's root when the object is a
// placement.
int PlanCompiler::AddObject(const FieldValue& written, int scope, int parent, const std::string& parentPath,
                            const std::string* nameOverride) {
  const auto context = [&] { return At(scope, parentPath); };
  if (written.kind != FieldValue::Kind::Object)
    throw DataError(context() + ": an object is a JSON object, got " + FieldValue::KindName(written.kind));
  if (written.Member("template")) return PlaceTemplate(written, scope, parent, parentPath, nameOverride);

  const FieldValue* id = written.Member("id");
  const FieldValue* name = written.Member("name");
  PlanNode node;
  node.parent = parent;
  // The first of these that exists wins: the placement's name, the object's own name, its id, then
  // the default. An object with id "door" and no name is called "door".
  node.name = nameOverride ? *nameOverride
              : name       ? TextOf(*name, [&] { return context() + ": name"; })
              : id         ? TextOf(*id, [&] { return context() + ": id"; })
                           : std::string("New Object");
  node.path = Child(parentPath, node.name);
  const int index = static_cast<int>(plan_.nodes.size());
  // Looks the node up by index at each call: children added later can make plan_.nodes reallocate,
  // which would leave a held reference dangling.
  const auto where = [&] { return At(scope, plan_.nodes[static_cast<size_t>(index)].path); };
  node.firstComponent = static_cast<int>(plan_.components.size());
  plan_.nodes.push_back(std::move(node));
  CheckKeys(written, {"id", "name", "layer", "active", "position", "rotation", "scale", "rect", "components", "children"},
            where);
  ReadPlacement(written, plan_.nodes.back(), where);
  if (id) {
    const std::string& key = TextOf(*id, [&] { return where() + ": id"; });
    if (!scopes_[static_cast<size_t>(scope)].ids.emplace(key, index).second)
      throw DataError(where() + ": id: duplicate id \"" + key + "\"");
  }

  static const std::string rectType = kRectType;
  if (const FieldValue* rect = written.Member("rect"))
    AddComponent(*rect, index, scope, [&] { return where() + ": rect"; }, &rectType);
  if (const FieldValue* components = written.Member("components")) {
    const FieldValue& list = ArrayOf(*components, [&] { return where() + ": components"; });
    for (size_t i = 0; i < list.items.size(); ++i)
      AddComponent(list.items[i], index, scope, [&] { return where() + ": components[" + std::to_string(i) + "]"; },
                   nullptr);
  }
  // Counted before the children add theirs, which keeps the node's components one unbroken run.
  // With firstComponent 5 and 8 components in the plan by now, the count is 3; FindComponent
  // relies on this range.
  plan_.nodes[static_cast<size_t>(index)].componentCount =
      static_cast<int>(plan_.components.size()) - plan_.nodes[static_cast<size_t>(index)].firstComponent;

  if (const FieldValue* children = written.Member("children")) {
    // A copy, since the recursive calls below grow plan_.nodes and may move the string it came
    // from.
    const std::string path = plan_.nodes[static_cast<size_t>(index)].path;
    for (const FieldValue& child : ArrayOf(*children, [&] { return where() + ": children"; }).items)
      AddObject(child, scope, index, path, nullptr);
  }
  return index;
}

// Writes just the keys that are present. PlaceTemplate counts on this when it calls it a second
// time on the template's root: a placement that gives a position alone keeps the template's
// rotation and scale.
void PlanCompiler::ReadPlacement(const FieldValue& written, PlanNode& node, const Where& where) {
  if (const FieldValue* layer = written.Member("layer")) {
    if (layer->kind == FieldValue::Kind::String) {
      node.layer = Project().layers.NameToLayer(layer->text);
      if (node.layer < 0) throw DataError(where() + ": layer: unknown layer \"" + layer->text + "\"");
    } else {
      node.layer = Read<int>(*layer, [&] { return where() + ": layer"; });
      if (node.layer < 0 || node.layer > 31)
        throw DataError(where() + ": layer: expected a layer name or a number from 0 to 31");
    }
  }
  if (const FieldValue* active = written.Member("active"))
    node.active = Read<bool>(*active, [&] { return where() + ": active"; });
  if (const FieldValue* position = written.Member("position"))
    node.position = Read<Vec3>(*position, [&] { return where() + ": position"; });
  if (const FieldValue* rotation = written.Member("rotation"))
    node.rotation = Read<Quat>(*rotation, [&] { return where() + ": rotation"; });
  if (const FieldValue* scale = written.Member("scale"))
    node.scale = Read<Vec3>(*scale, [&] { return where() + ": scale"; });
}

// With `typeName` set, as for "rect", the type is fixed and a "type" key would be taken as a
// field. Without it, "type" names the component and is left out of the fields.
void PlanCompiler::AddComponent(const FieldValue& written, int node, int scope, const Where& where,
                                const std::string* typeName) {
  if (written.kind != FieldValue::Kind::Object)
    throw DataError(where() + ": expected {\"type\": \"Name\", <field>: <value>, …}");
  const FieldValue* typeValue = written.Member("type");
  if (!typeName && !typeValue) throw DataError(where() + ": type: missing component type");
  const std::string& name = typeName ? *typeName : TextOf(*typeValue, [&] { return where() + ": type"; });
  const TypeInfo* type = Registry::Find(name);
  // Asset types share the registry with components but cannot sit on an object, so they count as
  // unknown here.
  if (!type || type->isAsset) {
    if (typeName) throw DataError(where() + ": no interface layout type (" + name + ") is registered");
    throw DataError(At(scope, plan_.nodes[static_cast<size_t>(node)].path) + ": type: unknown component type \"" +
                    name + "\"");
  }
  const int index = static_cast<int>(plan_.components.size());
  // plan_.components and sources_ grow together, so one index serves both; SetField and Finish
  // depend on it.
  plan_.components.push_back(PlanComponent{type, node, true, {}, scopes_[static_cast<size_t>(scope)].file});
  sources_.push_back(ComponentSource{scope, {}});
  for (const auto& [key, raw] : written.members) {
    if (!typeName && key == "type") continue;
    SetField(index, key, raw, scope);
  }
}

// Records where the value is written instead of resolving it. The scope is stored with it, so
// references inside an override resolve against the ids of the placing file.
void PlanCompiler::SetField(int component, const std::string& name, const FieldValue& raw, int scope) {
  PlanComponent& target = plan_.components[static_cast<size_t>(component)];
  const FieldInfo* info = target.type->FindField(name);
  // A type's own field called "enabled" comes first; otherwise the key sets the component's flag,
  // which is read at once and is not kept as a pending field.
  if (!info && name == "enabled") {
    target.enabled = Read<bool>(raw, [&] { return FieldAt(scope, component, name); });
    return;
  }
  if (!info) throw DataError(FieldAt(scope, component, name) + ": unknown field");
  std::vector<Pending>& fields = sources_[static_cast<size_t>(component)].fields;
  // A later write replaces the earlier one in place, scope included, so a field appears at most
  // once. If a template gives speed 5 and an override 8, Finish sees 8 alone.
  const auto same = std::find_if(fields.begin(), fields.end(), [&](const Pending& p) { return p.name == name; });
  if (same != fields.end()) {
    *same = Pending{name, info, &raw, scope};
  } else {
    fields.push_back(Pending{name, info, &raw, scope});
  }
}

// Expands the template under `parent` as if its root were written here, then lays the placement's
// own values over it. When a template's root is itself a placement, the name from the outermost
// placement that gives one wins.
int PlanCompiler::PlaceTemplate(const FieldValue& written, int scope, int parent, const std::string& parentPath,
                                const std::string* outerName) {
  const auto context = [&] { return At(scope, parentPath); };
  const FieldValue* name = written.Member("name");
  const std::string& templatePath = TextOf(*written.Member("template"), [&] { return context() + ": template"; });
  const std::string path = NormalPath(templatePath);
  const std::string* nameOverride =
      outerName ? outerName : name ? &TextOf(*name, [&] { return context() + ": name"; }) : nullptr;
  const auto where = [&] { return At(scope, nameOverride ? Child(parentPath, *nameOverride) : parentPath); };
  CheckKeys(written, {"template", "id", "name", "layer", "active", "position", "rotation", "scale", "overrides"}, where);
  // placing_ holds just the templates open at this moment. Two placements side by side are fine,
  // since the first is popped, while a placing b placing a again stops here instead of recursing
  // without end.
  if (std::find(placing_.begin(), placing_.end(), path) != placing_.end())
    throw DataError(where() + ": template: \"" + path + "\" places itself");

  std::shared_ptr<const Document> document;
  try {
    document = library_.Read(path);
  } catch (const DataError& e) {
    if (e.MissingFile() == path)
      throw DataError(where() + ": template: dangling reference \"" + path + "\" (no such file)");
    throw;
  }
  const int inner = NewScope(document);
  placing_.push_back(path);
  const int root = AddObject(document->root, inner, parent, parentPath, nameOverride);
  placing_.pop_back();

  const auto rootWhere = [&] { return At(scope, plan_.nodes[static_cast<size_t>(root)].path); };
  ReadPlacement(written, plan_.nodes[static_cast<size_t>(root)], rootWhere);
  if (const FieldValue* id = written.Member("id")) {
    const std::string& key = TextOf(*id, [&] { return rootWhere() + ": id"; });
    auto& ids = scopes_[static_cast<size_t>(scope)].ids;
    if (!ids.emplace(key, root).second) throw DataError(rootWhere() + ": id: duplicate id \"" + key + "\"");
    // Makes the inner ids reachable under the placement's id: "car" with inner "wheel" gives
    // "car/wheel", and a nested one that is already "axle/wheel" gives "car/axle/wheel". A
    // placement without an id leaves its inner objects out of reach of the placing file's
    // references.
    for (const auto& [innerId, innerNode] : scopes_[static_cast<size_t>(inner)].ids)
      ids.emplace(key + "/" + innerId, innerNode);
  }
  if (const FieldValue* overrides = written.Member("overrides")) ApplyOverrides(*overrides, inner, scope, root, rootWhere);
  return root;
}

// Two scopes meet here: targets are looked up among the template's ids, while values belong to the
// file that wrote the override. An entry without a target applies to the template's root.
void PlanCompiler::ApplyOverrides(const FieldValue& overrides, int innerScope, int outerScope, int root,
                                  const Where& where) {
  const FieldValue& list = ArrayOf(overrides, [&] { return where() + ": overrides"; });
  for (size_t i = 0; i < list.items.size(); ++i) {
    const FieldValue& entry = list.items[i];
    const auto at = [&] { return where() + ": overrides[" + std::to_string(i) + "]"; };
    if (entry.kind != FieldValue::Kind::Object) throw DataError(at() + ": expected {\"target\", \"component\", \"fields\"}");
    CheckKeys(entry, {"target", "component", "fields"}, at);
    int node = root;
    if (const FieldValue* target = entry.Member("target")) {
      const std::string& id = TextOf(*target, [&] { return at() + ": target"; });
      const auto& ids = scopes_[static_cast<size_t>(innerScope)].ids;
      const auto found = ids.find(id);
      if (found == ids.end()) throw DataError(at() + ": target: no object with id \"" + id + "\" in the template");
      node = found->second;
    }
    const FieldValue* component = entry.Member("component");
    if (!component) throw DataError(at() + ": component: missing component type");
    const std::string& typeName = TextOf(*component, [&] { return at() + ": component"; });
    // Takes the first component of the type, so a second one of the same type on the object cannot
    // be reached by an override.
    const int c = FindComponent(node, typeName);
    if (c < 0)
      throw DataError(At(outerScope, plan_.nodes[static_cast<size_t>(node)].path) + ": " + typeName +
                      ": no such component to override");
    const FieldValue* fields = entry.Member("fields");
    if (!fields || fields->kind != FieldValue::Kind::Object)
      throw DataError(at() + ": fields: expected an object of field values");
    for (const auto& [key, raw] : fields->members) SetField(c, key, raw, outerScope);
  }
}

int PlanCompiler::FindComponent(int node, const std::string& typeName) const {
  const PlanNode& n = plan_.nodes[static_cast<size_t>(node)];
  for (int c = n.firstComponent; c < n.firstComponent + n.componentCount; ++c)
    if (plan_.components[static_cast<size_t>(c)].type->name == typeName) return c;
  return -1;
}

BuildPlan PlanCompiler::Finish() {
  for (size_t c = 0; c < plan_.components.size(); ++c) {
    PlanComponent& component = plan_.components[c];
    const int index = static_cast<int>(c);
    component.fields.reserve(sources_[c].fields.size());
    for (const Pending& pending : sources_[c].fields) {
      const Scope& scope = scopes_[static_cast<size_t>(pending.scope)];
      ValueResolver resolver(library_, &scope.ids, &plan_);
      PlanField field;
      field.info = pending.info;
      field.file = scope.file;
      field.value =
          resolver.Resolve(*pending.raw, [&] { return FieldAt(pending.scope, index, pending.name); }, field.patches);
      component.fields.push_back(std::move(field));
    }
    // Runs after the overrides are in, so a template may leave out a required field that its
    // placement supplies. An explicit null counts as not given.
    for (const FieldInfo& info : component.type->fields) {
      if (!info.required) continue;
      const auto given = std::find_if(component.fields.begin(), component.fields.end(),
                                      [&](const PlanField& f) { return f.info == &info; });
      if (given == component.fields.end() || given->value.kind == FieldValue::Kind::Null)
        throw DataError(FieldAt(sources_[c].scope, index, info.name) + ": " + MissingRequired(info));
    }
  }
  sources_.clear();
  documents_.clear();
  return std::move(plan_);
}

}  // namespace tl::data
