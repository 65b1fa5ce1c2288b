// Particle effects: bursts live out their lifetime, fly within their cone, and can remove their object.
#include "platform/particles/particle_system.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "support/headless_fixture.h"

namespace tl {
namespace {

// Builds effects with no jitter and no gravity, so particles fly straight and live exactly 0.5 s,
// then checks their count, direction and end. Make leaves the burst count at its default, and its
// argument decides whether the effect starts by itself or waits for Play.
class ParticleSystemTest : public testing::HeadlessTest {
 protected:
  ParticleSystem& Make(bool playOnAwake) {
    SceneObject& o = World().CreateObject("effect");
    auto& effect = o.AddComponent<ParticleSystem>();
    effect.playOnAwake = playOnAwake;
    effect.lifetime = 0.5f;
    effect.lifetimeJitter = 0.0f;
    effect.gravity = 0.0f;
    effect.spread = 30.0f;
    return effect;
  }
};

TEST_F(ParticleSystemTest, ABurstFliesOutInsideItsConeAndDiesAtItsLifetime) {
  ParticleSystem& effect = Make(true);
  Step();
  EXPECT_EQ(effect.PlayCount(), 1) << "plays when it first runs";
  ASSERT_EQ(effect.Particles().size(), 24u);
  Step(10);
  for (const auto& p : effect.Particles()) {
    // The effect sits at the origin, so a particle's position also gives its direction of flight.
    // Within 30 degrees of straight up, the y of that unit vector is at least cos 30, about 0.866.
    const Vec3 direction = SafeNormalize(p.position);
    EXPECT_GE(direction.y, std::cos(30.0f * kDegToRad) - 1e-3f);
  }
  Advance(0.4);
  EXPECT_TRUE(effect.Particles().empty());
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleSystemTest, DrawsItsParticlesAndCanRemoveItsObjectWhenDone) {
  render::NullRenderer renderer;
  render::RenderSystem::Of(World()).SetRenderer(&renderer);
  World().SetDrawing(true);
  ParticleSystem& effect = Make(false);
  effect.endAction = ParticleSystem::EndAction::Destroy;
  // The Ref turns false once the object is destroyed. The plain reference effect must not be used
  // after that.
  Ref<SceneObject> object = &effect.Object();
  Step();
  EXPECT_TRUE(object) << "nothing played yet: nothing to end";
  effect.Play();
  Step();
  EXPECT_EQ(renderer.CurrentList().particles.size(), 24u);
  Advance(0.6);
  EXPECT_FALSE(object);
  // The renderer is a local while the world belongs to the fixture and outlives it, so the pointer
  // is cleared first.
  render::RenderSystem::Of(World()).SetRenderer(nullptr);
}

TEST_F(ParticleSystemTest, ALoopingEffectStreamsUntilStopped) {
  ParticleSystem& effect = Make(false);
  effect.loop = true;
  effect.burstCount = 0;
  effect.emissionRate = 60;
  effect.Play();
  Advance(0.25);
  // 60 per second for 0.25 s gives 15, and none has reached its 0.5 s lifetime yet.
  EXPECT_NEAR(static_cast<float>(effect.Particles().size()), 15.0f, 2.0f);
  effect.Stop();
  Advance(0.6);
  EXPECT_FALSE(effect.IsPlaying());
}

}  // namespace
}  // namespace tl
