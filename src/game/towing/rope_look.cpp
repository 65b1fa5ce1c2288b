#include "game/towing/rope_look.h"

#include "game/towing/anchor.h"
#include "game/towing/tow.h"
#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"

namespace tl::game {

namespace {

// A warm yellow for a rope that belongs to no truck: it stands out on the grey road and the green verge.
constexpr render::Color kRopeColor = render::Color::Hex(0xFFC83D);

render::Color ColorOf(const Tow* tow) {
  const Anchor* hook = tow ? tow->Anchor() : nullptr;
  const SceneObject* model = hook ? hook->_hook.Get() : nullptr;
  const auto* mesh = model ? model->GetComponent<render::MeshRenderer>() : nullptr;
  return mesh ? mesh->color : kRopeColor;
}

}  // namespace

void ShowRope(const Component& adapter, const Tow* tow, std::function<render::RenderSystem::RopeShape()> shape) {
  render::RenderSystem::Of(adapter.GetRuntime()).AddRope(adapter, std::move(shape), ColorOf(tow));
}

void HideRope(const Component& adapter) {
  if (auto* rendering = adapter.GetRuntime().FindSystem<render::RenderSystem>()) rendering->RemoveRope(adapter);
}

}  // namespace tl::game
