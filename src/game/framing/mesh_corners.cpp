/*
 * Boxes each enabled mesh in its own space and carries the eight corners into world space. The box
 * comes from the mesh built at run time when there is one, otherwise from the renderer's
 * primitive.
 */
#include "game/framing/mesh_corners.h"

#include <algorithm>
#include <array>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

namespace {

struct Box {
  Vec3 low{0.0f};
  Vec3 high{0.0f};
};

Box BoundsOf(const std::vector<Vec3>& positions) {
  // Without positions the box is a single point at the local origin, since front() needs at least
  // one element.
  if (positions.empty()) return {};
  Box box{positions.front(), positions.front()};
  for (const Vec3& p : positions) {
    box.low = glm::min(box.low, p);
    box.high = glm::max(box.high, p);
  }
  return box;
}

const Box& PrimitiveBounds(render::Primitive kind) {
  using render::Primitive;
  // Built once, on the first call, and indexed by the enum's value, so a new primitive needs both
  // a larger array and a place in the list.
  static const std::array<Box, 5> kBounds = [] {
    std::array<Box, 5> bounds;
    for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Plane, Primitive::Capsule})
      bounds[static_cast<size_t>(p)] = BoundsOf(render::MakePrimitive(p).positions);
    return bounds;
  }();
  return kBounds[static_cast<size_t>(kind)];
}

}  // namespace

void AppendMeshCorners(const SceneObject& object, std::vector<Vec3>& outCorners) {
  for (const render::MeshRenderer* mesh : object.GetComponentsInChildren<render::MeshRenderer>()) {
    if (!mesh->Enabled()) continue;
    const render::MeshData* built = mesh->RunTimeMesh();
    const Box box = built ? BoundsOf(built->positions) : PrimitiveBounds(mesh->mesh);
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i choose high or low for x, y and z: i = 3 is high x, high y, low z.
      const Vec3 local(i & 1 ? box.high.x : box.low.x, i & 2 ? box.high.y : box.low.y, i & 4 ? box.high.z : box.low.z);
      outCorners.push_back(mesh->GetTransform().TransformPoint(local));
    }
  }
}

}  // namespace tl::game
