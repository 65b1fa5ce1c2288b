#include "app/game_drawing.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/render/render_system.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/wrapping_rope.h"
#include "platform/ui/event_system.h"
#include "platform/ui/interface_drawing.h"

namespace tl::app_main {

namespace {

// A warm yellow: it stands out on the grey road, the green verge and every truck colour.
const render::Color kRopeColor = render::Color::Hex(0xFFC83D);

void DrawRopes(const Runtime& runtime, render::Renderer& renderer) {
  for (const auto& scene : runtime.Scenes())
    scene->ForEachObject([&](SceneObject& object) {
      if (!object.ActiveInHierarchy()) return;
      if (const auto* rope = object.GetComponent<ParticleRope>(); rope && rope->Enabled())
        renderer.DrawRope(rope->Points(), std::max(rope->radius, kMinimumRopeRadius), kRopeColor);
      if (const auto* rope = object.GetComponent<WrappingRope>(); rope && rope->Enabled())
        renderer.DrawRope(rope->Points(), std::max(rope->radius, kMinimumRopeRadius), kRopeColor);
    });
}

}  // namespace

GameDrawing::GameDrawing(Runtime& runtime, const std::string& assetsFolder) : runtime_(runtime) {
  render::RenderSystem& rendering = render::RenderSystem::Of(runtime);
  rendering.SetAssetFolder(assetsFolder);
  // The event system routes presses to buttons and tells the game's input what lies under the interface.
  ui::EventSystem::Of(runtime);
  ropeOverlay_ = rendering.AddOverlay([this](render::Renderer& renderer) { DrawRopes(runtime_, renderer); });
  interfaceOverlay_ = rendering.AddOverlay([this, &rendering](render::Renderer& renderer) {
    ui::AppendInterface(runtime_, renderer.FrameList(),
                        [&rendering](const std::string& sprite) { return rendering.Texture(sprite); });
  });
}

GameDrawing::~GameDrawing() {
  if (auto* rendering = runtime_.FindSystem<render::RenderSystem>()) {
    rendering->RemoveOverlay(ropeOverlay_);
    rendering->RemoveOverlay(interfaceOverlay_);
  }
}

}  // namespace tl::app_main
