/*
 * Steps the registered particle effects once a frame in LateFrame and draws them through an
 * overlay callback that walks the same list, systems_.
 */
#include "platform/particles/particle_world.h"

#include "platform/core/runtime.h"
#include "platform/particles/particle_system.h"
#include "platform/render/render_system.h"

namespace tl {

ParticleWorld::ParticleWorld(Runtime& runtime) : runtime_(runtime) {
  // The callback captures this and reads systems_ at draw time, so the destructor has to take it
  // out again.
  overlay_ = render::RenderSystem::Of(runtime).AddOverlay([this](render::Renderer& renderer) {
    for (const ParticleSystem* system : systems_)
      for (const ParticleSystem::Particle& p : system->Particles())
        renderer.DrawParticle({p.position, system->SizeAt(p), system->ColorAt(p)});
  });
}

ParticleWorld::~ParticleWorld() {
  // The render system may already be gone, hence the lookup that can return null.
  if (auto* render = runtime_.FindSystem<render::RenderSystem>()) render->RemoveOverlay(overlay_);
}

ParticleWorld& ParticleWorld::Of(Runtime& runtime) { return runtime.System<ParticleWorld>(); }

void ParticleWorld::LateFrame() {
  const float dt = static_cast<float>(runtime_.DeltaTime());
  // Simulate may destroy an effect's object, which only takes effect at the end of the frame.
  const std::vector<ParticleSystem*> systems = systems_;
  // Iterating the copy keeps the loop valid if Add or Remove changes systems_ meanwhile.
  for (ParticleSystem* system : systems) system->Simulate(dt);
}

}  // namespace tl
