#pragma once
// The files under one assets folder: parsed documents (shareable with a loading thread), data assets and
// compiled templates, each made once and cached by path. Failures throw DataError.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/asset.h"
#include "platform/data/document.h"

namespace tl::data {

class StoredTemplate;

class AssetLibrary {
 public:
  explicit AssetLibrary(std::string root);
  ~AssetLibrary();

  const std::string& Root() const { return root_; }
  /// The file on disk of a path under the assets folder.
  std::string FileOf(const std::string& path) const;

  /// The parsed file (any thread).
  std::shared_ptr<const Document> Read(const std::string& path);
  /// Reads `path` and every file it names, so that the main thread finds them parsed (any thread). Files
  /// that cannot be read are skipped here: the main thread reports them where they are used.
  void Preload(const std::string& path);

  /// The data asset of a file (main thread). Assets that name each other in a circle are a data error.
  std::shared_ptr<Asset> LoadAsset(const std::string& path);
  /// The compiled template of a file (main thread). Its fields may name templates, itself included: the
  /// library breaks such circles when it goes.
  std::shared_ptr<const StoredTemplate> LoadTemplate(const std::string& path);

 private:
  void PreloadFrom(const FieldValue& value, std::unordered_map<std::string, bool>& seen);

  std::string root_;
  std::mutex documentsMutex_;
  std::unordered_map<std::string, std::shared_ptr<const Document>> documents_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
  std::vector<std::string> assetsLoading_;
  std::unordered_map<std::string, std::shared_ptr<StoredTemplate>> templates_;
};

}  // namespace tl::data
