#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/render/draw_types.h"
#include "platform/render/render_fields.h"

namespace tl::render {

class Renderer;

/// Draws its object's transform with a lit mesh in one colour: a built-in primitive, or geometry set at run
/// time (the ground, a cut shape), which replaces the primitive until cleared.
class MeshRenderer final : public Component {
 public:
  static void Describe(TypeBuilder<MeshRenderer>& type);

  Primitive mesh = Primitive::Box;
  Color color{};

  /// Uses `data` instead of the primitive; call again whenever the geometry changes.
  void SetMesh(MeshData data);
  /// Back to the primitive.
  void ClearMesh();
  const MeshData* RunTimeMesh() const { return runTimeMesh_ ? &*runTimeMesh_ : nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  std::optional<MeshData> runTimeMesh_;
  std::uint64_t meshVersion_ = 0;
  // What the render system uploaded, and to which renderer.
  MeshHandle uploaded_{};
  std::uint64_t uploadedVersion_ = 0;
  const Renderer* uploadedTo_ = nullptr;
};

}  // namespace tl::render
