#include "game/setup/game_drawing.h"

#include "platform/core/runtime.h"
#include "platform/render/render_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/interface_drawing.h"

namespace tl::game {

GameDrawing::GameDrawing(Runtime& runtime) : runtime_(runtime) {
  render::RenderSystem& rendering = render::RenderSystem::Of(runtime);
  // The event system routes presses to buttons and tells the game's input what lies under the interface.
  ui::EventSystem::Of(runtime);
  interfaceOverlay_ = rendering.AddOverlay([this, &rendering](render::Renderer& renderer) {
    ui::AppendInterface(runtime_, renderer.FrameList(),
                        [&rendering](const std::shared_ptr<render::Sprite>& sprite) { return rendering.Texture(sprite); });
  });
}

GameDrawing::~GameDrawing() {
  if (auto* rendering = runtime_.FindSystem<render::RenderSystem>()) rendering->RemoveOverlay(interfaceOverlay_);
}

}  // namespace tl::game
