#pragma once
// A template built by a function, for tests that copy templates without data files.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/core/runtime.h"

namespace tl::testing {

class CodeTemplate final : public Template {
 public:
  /// `build` adds the tree's components to the fresh root (and may add children under it).
  CodeTemplate(std::string name, std::function<void(SceneObject& root)> build)
      : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& RootName() const override { return name_; }
  SceneObject* Instantiate(SceneObject* parent, const Vec3* position, const Quat* rotation) const override {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    SceneObject& root = runtime->BeginBuild(name_, parent);
    if (position) root.GetTransform().SetPosition(*position);
    if (rotation) root.GetTransform().SetRotation(*rotation);
    build_(root);
    runtime->EndBuild(root);
    ++copies;
    return &root;
  }
  mutable int copies = 0;

 private:
  std::string name_;
  std::function<void(SceneObject&)> build_;
};

template <class T>
TemplateRef<T> MakeTemplate(std::string name, std::function<void(SceneObject&)> build) {
  return TemplateRef<T>{std::make_shared<CodeTemplate>(std::move(name), std::move(build))};
}

}  // namespace tl::testing
