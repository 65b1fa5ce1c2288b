#include "game/setup/game_drawing.h"

#include <algorithm>

#include "game/towing/anchor.h"
#include "game/towing/i_rope.h"
#include "game/towing/tow.h"
#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/wrapping_rope.h"
#include "platform/ui/event_system.h"
#include "platform/ui/interface_drawing.h"

namespace tl::game {

namespace {

// A warm yellow for a rope that belongs to no truck: it stands out on the grey road and the green verge.
const render::Color kRopeColor = render::Color::Hex(0xFFC83D);

/// A truck's rope takes the colour its truck and hook share, so crossing ropes can be told apart.
render::Color RopeColor(const SceneObject& ropeObject) {
  const IRope* adapter = ropeObject.GetComponent<IRope>();
  const Tow* tow = adapter ? adapter->Tow() : nullptr;
  const Anchor* hook = tow ? tow->Anchor() : nullptr;
  const SceneObject* model = hook ? hook->_hook.Get() : nullptr;
  const auto* mesh = model ? model->GetComponent<render::MeshRenderer>() : nullptr;
  return mesh ? mesh->color : kRopeColor;
}

void DrawRopes(const Runtime& runtime, render::Renderer& renderer) {
  for (const auto& scene : runtime.Scenes())
    scene->ForEachObject([&](SceneObject& object) {
      if (!object.ActiveInHierarchy()) return;
      if (const auto* rope = object.GetComponent<ParticleRope>(); rope && rope->Enabled())
        renderer.DrawRope(rope->Points(), std::max(rope->radius, kMinimumRopeRadius), RopeColor(object));
      if (const auto* rope = object.GetComponent<WrappingRope>(); rope && rope->Enabled())
        renderer.DrawRope(rope->Points(), std::max(rope->radius, kMinimumRopeRadius), RopeColor(object));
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

}  // namespace tl::game
