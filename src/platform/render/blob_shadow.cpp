/*
 * Turns an object's position and heading into at most one flat shadow draw, and keeps the
 * component registered with the runtime's render system while it is enabled.
 */
#include "platform/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_system.h"

namespace tl::render {
namespace {

// A little below the ground still counts as on it (a car settling onto the road).
constexpr float kBelowGroundSlack = 0.05f;

}  // namespace

void BlobShadow::Describe(TypeBuilder<BlobShadow>& type) {
  type.Field("size", &BlobShadow::size)
      .Field("opacity", &BlobShadow::opacity)
      .Field("groundHeight", &BlobShadow::groundHeight)
      .Field("fadeHeight", &BlobShadow::fadeHeight);
}

std::optional<ShadowDraw> BlobShadow::ShadowFor(Vec3 position, Vec3 forward) const {
  const float height = position.y - groundHeight;
  if (height < -kBelowGroundSlack) return std::nullopt;
  float strength = opacity;
  // With opacity 0.4 and fadeHeight 4, a height of 1 leaves 0.4 × 0.75 = 0.3.
  if (fadeHeight > 0.0f) strength *= std::clamp(1.0f - std::max(height, 0.0f) / fadeHeight, 0.0f, 1.0f);
  // Negated so that a NaN strength is dropped together with zero and below.
  if (!(strength > 0.0f)) return std::nullopt;
  ShadowDraw shadow;
  shadow.center = {position.x, groundHeight, position.z};
  shadow.size = size;
  // Measured from +z towards +x, so a forward of (1, 0, 0) gives 90.
  shadow.yaw = (forward.x == 0.0f && forward.z == 0.0f) ? 0.0f : std::atan2(forward.x, forward.z) * kRadToDeg;
  shadow.opacity = strength;
  return shadow;
}

void BlobShadow::OnEnable() { RenderSystem::Of(GetRuntime()).Add(*this); }
void BlobShadow::OnDisable() { RenderSystem::Of(GetRuntime()).Remove(*this); }

}  // namespace tl::render
