#pragma once

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/render/draw_types.h"
#include "platform/render/render_fields.h"

namespace tl::render {

/// A scene's sky, light, fog and vignette. The first one enabled in the open scenes is used; without any the
/// renderer's defaults (a bright daylight look) apply.
class RenderEnvironment final : public Component {
 public:
  static void Describe(TypeBuilder<RenderEnvironment>& type);

  Color clearColor = FrameSetup{}.clearColor;
  Vec3 lightDirection = FrameSetup{}.light.direction;  ///< the way the light travels
  Color lightColor = FrameSetup{}.light.color;
  float lightIntensity = FrameSetup{}.light.intensity;
  Color skyColor = FrameSetup{}.ambient.sky;
  Color groundColor = FrameSetup{}.ambient.ground;
  float ambientIntensity = FrameSetup{}.ambient.intensity;
  float fogStart = 0.0f;  ///< world units from the camera; fog is off unless fogEnd > fogStart
  float fogEnd = 0.0f;
  float vignette = FrameSetup{}.vignette;

  /// Writes everything but the camera into `setup`; the fog takes the clear colour.
  void Apply(FrameSetup& setup) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tl::render
