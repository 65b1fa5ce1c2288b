/*
 * Emits particles in a cone around the object's up axis and moves them until their lifetime runs
 * out. Play fires the burst and, for a looping system, turns on steady emission, which Simulate
 * carries on with each step. Simulate also ages and removes particles and, once everything has
 * finished, may destroy the object. The system is enrolled in the ParticleWorld only while it is
 * enabled.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/runtime.h"
#include "platform/particles/particle_world.h"
#include "platform/render/render_fields.h"

namespace tl {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Field("burstCount", &ParticleSystem::burstCount)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("endAction", &ParticleSystem::endAction)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("lifetimeJitter", &ParticleSystem::lifetimeJitter)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { ParticleWorld::Of(GetRuntime()).Add(*this); }
void ParticleSystem::OnDisable() { ParticleWorld::Of(GetRuntime()).Remove(*this); }

// Steady emission is tied to loop, so a system that does not loop gives its burst and nothing
// more. Particles from an earlier Play stay alive.
void ParticleSystem::Play() {
  ++playCount_;
  played_ = true;
  emitting_ = loop;
  Emit(burstCount);
}

// Particles already in flight live out their time.
void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Emit(int count) {
  const Transform& t = GetTransform();
  const Vec3 origin = t.Position();
  const Quat rotation = t.Rotation();
  // A spread of 0 gives 1, straight along the axis; 90 gives 0, a half sphere; 180 gives -1, all
  // directions.
  const float cosSpread = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDegToRad);
  for (int i = 0; i < count; ++i) {
    // A direction uniform over the cap of the cone around +y.
    const float cosTheta = random::Range(cosSpread, 1.0f);
    // Rounding can push the difference slightly below zero, which would make the root NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random::Range(0.0f, 2.0f * kPi);
    const Vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    const float speed = random::Range(startSpeed.x, startSpeed.y);
    // The floor keeps the lifetime positive even when the jitter exceeds it, as ColorAt and SizeAt
    // divide by it.
    const float life = std::max(0.05f, lifetime + random::Range(-lifetimeJitter, lifetimeJitter));
    // The velocity is rotated once, at birth, so turning the object later does not bend particles
    // in flight.
    particles_.push_back({origin, rotation * local * speed, 0.0f, life});
  }
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the new speed already counts in this step: from rest
    // with gravity 10 and dt 0.1, y speed becomes -1 and the particle drops 0.1.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removal comes before emission, so new particles are first aged and moved in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_ && emissionRate > 0.0f) {
    // The fraction left over is carried on so that low rates are not lost. At 10 per second and
    // steps of 0.125 the sum grows by 1.25: three steps emit 1 each, and the fourth reaches 2 and
    // emits 2.
    emitCarry_ += emissionRate * dt;
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    Emit(count);
  }
  // The played_ flag spares a system that has not been started yet, which also has nothing
  // playing.
  if (played_ && !IsPlaying() && endAction == EndAction::Destroy) Destroy(Object());
}

render::Color ParticleSystem::ColorAt(const Particle& p) const {
  const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  auto mix = [f](float a, float b) { return a + (b - a) * f; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
          mix(startColor.a, endColor.a)};
}

float ParticleSystem::SizeAt(const Particle& p) const {
  // Age as a fraction of lifetime, so a particle of age 1 with lifetime 4 is a quarter of the way:
  // from size 2 to 0 it measures 1.5.
  const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startSize + (endSize - startSize) * f;
}

}  // namespace tl
