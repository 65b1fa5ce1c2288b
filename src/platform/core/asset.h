#pragma once
// Data assets (level data, money tables, materials, …) and templates (stored object trees that can be
// copied into a scene). The data layer loads both from files; game code holds them by shared pointer.
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace tl {

class SceneObject;

class Asset {
 public:
  virtual ~Asset() = default;
  /// The file the asset came from (empty for one made in code).
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

class Template {
 public:
  virtual ~Template() = default;
  /// The name of the template's root object.
  virtual const std::string& RootName() const = 0;
  /// Copies the whole tree under `parent` (nullptr: the scene root), keeping the root's own local placement
  /// unless a world position / rotation is given; creation hooks run once the copy is whole. Returns the
  /// copy's root, or nullptr when the template cannot be built (the reason is logged).
  virtual SceneObject* Instantiate(SceneObject* parent, const Vec3* position = nullptr,
                                   const Quat* rotation = nullptr) const = 0;
};

/// A designer reference to a template whose root carries a T (a template of a car, of a level, …).
template <class T>
struct TemplateRef {
  std::shared_ptr<const Template> source;

  explicit operator bool() const { return source != nullptr; }
  /// Copies the template and returns the T on the copy's root (nullptr when it has none).
  T* Instantiate(SceneObject* parent, const Vec3* position = nullptr, const Quat* rotation = nullptr) const;
};

}  // namespace tl
