#pragma once
// A particle effect: bursts (and, looping, a steady stream) of soft round billboards that fly out, fall,
// shrink and fade over their lifetime. A copied template can play when it is created and destroy itself
// when its last particle is gone.
#include <cstdint>
#include <vector>

#include "platform/core/registry.h"
#include "platform/render/render_math.h"

namespace tl {

class ParticleSystem final : public Component {
 public:
  enum class EndAction : int32_t { None = 0, Destroy = 1 };

  static void Describe(TypeBuilder<ParticleSystem>& type);

  /// Particles emitted at once by Play.
  int burstCount = 24;
  /// While looping, particles a second after the burst.
  float emissionRate = 0.0f;
  bool loop = false;
  bool playOnAwake = true;
  EndAction endAction = EndAction::None;
  /// Seconds a particle lives, give or take `lifetimeJitter`.
  float lifetime = 0.8f;
  float lifetimeJitter = 0.2f;
  /// Launch speed in units a second, from x to y.
  Vec2 startSpeed{2.0f, 5.0f};
  /// Half-angle in degrees of the cone around the object's up axis that particles leave in (180: all ways).
  float spread = 60.0f;
  /// Downward acceleration in units a second squared.
  float gravity = 6.0f;
  /// Diameter at birth and at death, world units.
  float startSize = 0.35f;
  float endSize = 0.05f;
  render::Color startColor{1.0f, 0.85f, 0.4f, 1.0f};
  render::Color endColor{0.6f, 0.6f, 0.6f, 0.0f};

  /// Emits a burst now (and keeps emitting while looping).
  void Play();
  /// Stops emitting; particles in the air live out their lives.
  void Stop();
  /// Emitting, or particles still alive.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  /// How many times Play was called.
  int PlayCount() const { return playCount_; }

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  /// Moves every particle on by `dt` seconds (the particle system's frame step calls it).
  void Simulate(float dt);
  render::Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool played_ = false;
  float emitCarry_ = 0.0f;
  int playCount_ = 0;
};

}  // namespace tl
