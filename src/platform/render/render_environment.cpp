/*
 * Describes a scene's look as named fields and copies them into the frame's setup. The component
 * is listed with the render system from OnEnable until OnDisable.
 */
#include "platform/render/render_environment.h"

#include "platform/render/render_system.h"

namespace tl::render {

void RenderEnvironment::Describe(TypeBuilder<RenderEnvironment>& type) {
  type.Field("clearColor", &RenderEnvironment::clearColor)
      .Field("lightDirection", &RenderEnvironment::lightDirection)
      .Field("lightColor", &RenderEnvironment::lightColor)
      .Field("lightIntensity", &RenderEnvironment::lightIntensity)
      .Field("skyColor", &RenderEnvironment::skyColor)
      .Field("groundColor", &RenderEnvironment::groundColor)
      .Field("ambientIntensity", &RenderEnvironment::ambientIntensity)
      .Field("fogStart", &RenderEnvironment::fogStart)
      .Field("fogEnd", &RenderEnvironment::fogEnd)
      .Field("vignette", &RenderEnvironment::vignette);
}

void RenderEnvironment::Apply(FrameSetup& setup) const {
  setup.clearColor = clearColor;
  // These lists fill the structs by position, so their order must follow the member order in the
  // declarations.
  setup.light = {lightDirection, lightColor, lightIntensity};
  setup.ambient = {skyColor, groundColor, ambientIntensity};
  // Sharing the clear colour lets fogged geometry fade into the background instead of standing out
  // against it.
  setup.fog = {clearColor, fogStart, fogEnd};
  setup.vignette = vignette;
}

void RenderEnvironment::OnEnable() { RenderSystem::Of(GetRuntime()).Add(*this); }
void RenderEnvironment::OnDisable() { RenderSystem::Of(GetRuntime()).Remove(*this); }

}  // namespace tl::render
