/*
 * Turns files under one root into shared objects, each cached under its normalised path. Read
 * parses a file into a document, which LoadAsset sets field by field into a registered type and
 * LoadTemplate compiles into a plan. Only the document cache is guarded by the mutex, so a loading
 * thread may call Read or Preload, while the asset and template caches belong to a single thread.
 * Failed loads leave no cache entry, so a later call tries again.
 */
#include "platform/data/asset_library.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/registry.h"
#include "platform/data/data_error.h"
#include "platform/data/file_assets.h"
#include "platform/data/plan_compiler.h"
#include "platform/data/references.h"
#include "platform/data/stored_template.h"
#include "platform/data/value_resolver.h"

namespace tl::data {

AssetLibrary::AssetLibrary(std::string root) : root_(std::move(root)) {}

// Emptying each plan first drops the shared pointers inside it, without which a circle of
// templates would keep its own counts above zero and never be freed.
AssetLibrary::~AssetLibrary() {
  // Templates may hold each other (or themselves) through their plans' values.
  for (auto& [path, stored] : templates_) stored->SetPlan({});
}

std::string AssetLibrary::FileOf(const std::string& path) const { return files::Join(root_, path); }

std::shared_ptr<const Document> AssetLibrary::Read(const std::string& rawPath) {
  const std::string path = NormalPath(rawPath);
  {
    std::lock_guard lock(documentsMutex_);
    if (auto found = documents_.find(path); found != documents_.end()) return found->second;
  }
  // Parsing runs outside the lock so other readers are not held up. Two threads may then parse the
  // same file, but emplace keeps the first document and both callers get that one.
  auto document = ReadDocument(path, FileOf(path));
  std::lock_guard lock(documentsMutex_);
  return documents_.emplace(path, std::move(document)).first->second;
}

void AssetLibrary::Preload(const std::string& path) {
  // Starts with the file itself, so a file that names itself is not walked again.
  std::unordered_map<std::string, bool> seen{{NormalPath(path), true}};
  try {
    PreloadFrom(Read(path)->root, seen);
  } catch (const DataError&) {
    // Reported where the file is used.
  }
}

void AssetLibrary::PreloadFrom(const FieldValue& value, std::unordered_map<std::string, bool>& seen) {
  if (value.kind == FieldValue::Kind::Object) {
    for (const char* key : {"asset", "template"}) {
      const FieldValue* named = value.Member(key);
      if (!named || named->kind != FieldValue::Kind::String) continue;
      const std::string path = NormalPath(named->text);
      // Files with a decoder are not JSON and are left alone. The failed emplace ends circles: if
      // a.json names b.json and b.json names a.json, the second visit to a.json stops here.
      if (FileAssetDecoderFor(path) || !seen.emplace(path, true).second) continue;
      // Caught per file, so one unreadable file does not end the walk over its siblings.
      try {
        PreloadFrom(Read(path)->root, seen);
      } catch (const DataError&) {
        // Reported where the file is used.
      }
    }
    for (const auto& [key, member] : value.members) PreloadFrom(member, seen);
  } else if (value.kind == FieldValue::Kind::Array) {
    for (const FieldValue& item : value.items) PreloadFrom(item, seen);
  }
}

std::shared_ptr<Asset> AssetLibrary::LoadAsset(const std::string& rawPath) {
  const std::string path = NormalPath(rawPath);
  if (auto found = assets_.find(path); found != assets_.end()) return found->second;
  if (const FileAssetDecoder decoder = FileAssetDecoderFor(path)) {
    std::string error;
    std::shared_ptr<Asset> asset = decoder(FileOf(path), error);
    if (!asset) throw DataError(FileOf(path) + ": " + error);
    asset->SetPath(path);
    return assets_.emplace(path, std::move(asset)).first->second;
  }
  const auto document = Read(path);
  const std::string& file = document->file;
  const FieldValue& root = document->root;
  const FieldValue* typeValue = root.Member("type");
  if (root.kind != FieldValue::Kind::Object || !typeValue || typeValue->kind != FieldValue::Kind::String)
    throw DataError(file + ": type: a data asset is {\"type\": \"Name\", <field>: <value>, …}");
  const TypeInfo* type = Registry::Find(typeValue->text);
  if (!type || !type->isAsset) throw DataError(file + ": type: unknown asset type \"" + typeValue->text + "\"");

  // The paths on this stack are assets whose fields are being set right now. They enter the cache
  // only when complete, so a nested request for one misses the cache above and is caught here
  // instead of recursing forever.
  if (std::find(assetsLoading_.begin(), assetsLoading_.end(), path) != assetsLoading_.end())
    throw DataError(file + ": the asset names itself through the assets it names (a circle)");
  std::shared_ptr<Asset> asset = type->makeAsset();
  asset->SetPath(path);
  assetsLoading_.push_back(path);
  try {
    ValueResolver resolver(*this, nullptr, nullptr);
    void* self = type->assetSelf(*asset);
    for (const auto& [key, raw] : root.members) {
      if (key == "type") continue;
      const auto where = [&, &key = key] { return file + ": " + type->name + "." + key; };
      const FieldInfo* info = type->FindField(key);
      if (!info) throw DataError(where() + ": unknown field");
      // Patches point at nodes of a build plan, and a data asset has no plan, so this list is not
      // read.
      std::vector<RefPatch> none;
      const FieldValue value = resolver.Resolve(raw, where, none);
      std::string error;
      if (!info->set(self, value, error)) throw DataError(where() + ": " + error);
    }
    // Runs over the type's fields rather than the file's keys, since the loop above cannot notice
    // a key that is absent. An explicit null counts as missing too.
    for (const FieldInfo& info : type->fields) {
      const FieldValue* given = info.required ? root.Member(info.name) : nullptr;
      if (info.required && (!given || given->kind == FieldValue::Kind::Null))
        throw DataError(file + ": " + type->name + "." + info.name + ": " + MissingRequired(info));
    }
  } catch (const DataError&) {
    assetsLoading_.pop_back();
    throw;
  }
  assetsLoading_.pop_back();
  assets_.emplace(path, asset);
  return asset;
}

std::shared_ptr<const StoredTemplate> AssetLibrary::LoadTemplate(const std::string& rawPath) {
  const std::string path = NormalPath(rawPath);
  if (auto found = templates_.find(path); found != templates_.end()) return found->second;
  const auto document = Read(path);
  auto stored = std::make_shared<StoredTemplate>(path);
  // In the cache while it compiles, so a template may name itself in a field (a spawner of its own kind).
  templates_.emplace(path, stored);
  // A request for this same path during compilation gets the stored object with its plan still
  // unset; SetPlan then fills that very object, so pointers taken earlier see the finished plan.
  try {
    PlanCompiler compiler(*this);
    compiler.AddTemplate(document);
    stored->SetPlan(compiler.Finish());
  } catch (const DataError&) {
    templates_.erase(path);
    throw;
  }
  return stored;
}

}  // namespace tl::data
