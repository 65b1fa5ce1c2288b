#include "platform/rope/particle_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rope/particle_chain.h"

namespace tl::rope {
namespace {

constexpr float kStep = 0.02f;

/// A box sliding on the floor with Coulomb friction: enough of a rigid body to see what the rope does to it.
struct SlidingBox {
  Vec3 center{0, 0.5f, 10};
  Quat rotation{1, 0, 0, 0};
  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};
  float mass = 1000.0f;
  Vec3 size{2, 1, 4};
  float friction = 0.5f;

  Mat3 InverseInertia() const {
    const float k = mass / 12.0f;
    const Vec3 d(k * (size.y * size.y + size.z * size.z), k * (size.x * size.x + size.z * size.z),
                 k * (size.x * size.x + size.y * size.y));
    const Mat3 r = glm::mat3_cast(rotation);
    return r * Mat3(Vec3(1 / d.x, 0, 0), Vec3(0, 1 / d.y, 0), Vec3(0, 0, 1 / d.z)) * glm::transpose(r);
  }
  RigidProxy Proxy() const {
    RigidProxy p;
    p.center = center;
    p.rotation = rotation;
    p.velocity = velocity;
    p.angularVelocity = angularVelocity;
    p.inverseMass = Vec3(1.0f / mass);
    p.inverseInertia = InverseInertia();
    return p;
  }
  void Advance(float dt) {
    velocity.y = 0.0f;
    angularVelocity.x = angularVelocity.z = 0.0f;
    const float speed = Length(velocity);
    const float slow = friction * 9.81f * dt;
    velocity = speed > slow ? velocity * ((speed - slow) / speed) : Vec3(0.0f);
    angularVelocity *= std::max(0.0f, 1.0f - 5.0f * dt);
    center += velocity * dt;
    const Vec3 turn = angularVelocity * dt;
    rotation = glm::normalize(rotation + 0.5f * Quat(0, turn.x, turn.y, turn.z) * rotation);
  }
};

/// One rope from a pinned start to an end glued to the box's front, flattened the way the solver expects.
struct TowFixture {
  ParticleChain chain;
  SlidingBox box;
  Vec3 hookLocal{0, 0, -2};
  SolverSettings settings;
  SolverState state;

  TowFixture() {
    settings.gravity = Vec3(0.0f);  // the rope lies on the floor; the floor is not part of this fixture
    chain.Layout(Vec3(0, 0.5f, 0), box.center + hookLocal, 8.0f, 0.25f);
  }
  void StepOnce() {
    state.Clear();
    const uint32_t first = state.AddChain(chain);
    state.kind[first] = ParticleKind::Pinned;
    state.pins.push_back({first, Vec3(0, 0.5f, 0), Vec3(0, 0.5f, 0)});
    const auto last = first + static_cast<uint32_t>(chain.Count()) - 1;
    state.kind[last] = ParticleKind::Body;
    state.bodies.push_back(box.Proxy());
    state.bodyPoints.push_back({last, 0, hookLocal});
    Step(state, settings, kStep);
    state.ReadBack(chain, first);
    const Vec3 hook = box.center + box.rotation * hookLocal;
    const Vec3 impulse =
        ImpulseFor(state.bodies[0], hookLocal, PointSpeedChange(state.bodies[0], hookLocal, kStep));
    box.velocity += impulse / box.mass;
    box.angularVelocity += box.InverseInertia() * glm::cross(hook - box.center, impulse);
    box.Advance(kStep);
  }
  Vec3 Hook() const { return box.center + box.rotation * hookLocal; }
};

TEST(ParticleSolver, AReeledRopeDragsAHeavyBodyWithoutStretching) {
  TowFixture f;
  const float speed = 6.0f;
  float worstStretch = 0.0f;
  float previousDistance = Distance(f.Hook(), Vec3(0, 0.5f, 0));
  for (int i = 0; i < 50; ++i) {
    f.chain.SetRestLength(f.chain.RestLength() - speed * kStep);
    f.StepOnce();
    const float distance = Distance(f.Hook(), Vec3(0, 0.5f, 0));
    worstStretch = std::max(worstStretch, distance - f.chain.RestLength());
    // The body only ever comes closer: no springing back and forth.
    EXPECT_LE(distance, previousDistance + 1e-4f) << "step " << i;
    previousDistance = distance;
  }
  EXPECT_LT(worstStretch, 0.02f);
  EXPECT_NEAR(Length(f.box.velocity), speed, 0.6f);
  EXPECT_NEAR(f.chain.RestLength(), 2.0f, 1e-4f);
}

TEST(ParticleSolver, ASlackRopeFollowsTheBodyAndATautOneHoldsIt) {
  TowFixture f;
  f.chain.SetRestLength(12.0f);  // 4 units of slack
  f.box.friction = 0.0f;
  f.box.velocity = Vec3(0, 0, 2);
  for (int i = 0; i < 50; ++i) f.StepOnce();
  // One second at 2 units/s: the slack rope let the body go its way and its end came along.
  EXPECT_NEAR(f.box.center.z, 12.0f, 0.15f);
  EXPECT_LT(Distance(f.chain.position.back(), f.Hook()), 1e-3f);
  for (int i = 0; i < 100; ++i) f.StepOnce();
  // Then the rope went taut and holds the body at its length from the start.
  EXPECT_LT(Distance(f.Hook(), Vec3(0, 0.5f, 0)), 12.0f + 0.02f);
  EXPECT_LT(f.box.velocity.z, 0.05f);
}

TEST(ParticleSolver, ARopeBetweenTwoPinsHangsUnderGravityAndSettles) {
  ParticleChain chain;
  chain.Layout(Vec3(0, 2, 0), Vec3(4, 2, 0), 5.0f, 0.25f);
  SolverSettings settings;
  SolverState state;
  const auto n = static_cast<uint32_t>(chain.Count());
  for (int frame = 0; frame < 600; ++frame) {
    state.Clear();
    state.AddChain(chain);
    state.kind[0] = state.kind[n - 1] = ParticleKind::Pinned;
    state.pins.push_back({0, Vec3(0, 2, 0), Vec3(0, 2, 0)});
    state.pins.push_back({n - 1, Vec3(4, 2, 0), Vec3(4, 2, 0)});
    Step(state, settings, kStep);
    state.ReadBack(chain, 0);
  }
  const Vec3 middle = chain.position[n / 2];
  EXPECT_NEAR(middle.y, 2.0f - 1.25f, 0.15f);  // a 5-unit rope over a 4-unit gap sags about 1.25 units
  EXPECT_LT(Length(chain.velocity[n / 2]), 0.1f);
  float length = 0.0f;
  for (uint32_t i = 0; i + 1 < n; ++i) length += Distance(chain.position[i], chain.position[i + 1]);
  EXPECT_NEAR(length, 5.0f, 0.05f);
}

TEST(ParticleSolver, ContactPlanesHoldParticlesOnTheirSideAndReportTheSeparation) {
  SolverSettings settings;
  SolverState state;
  state.AddParticles(1);
  state.position[0] = Vec3(0, 0.15f, 0);
  state.chains.push_back({0, 1, 0});
  state.contacts.push_back({0, 7, Vec3(0, 1, 0), 0.0f, Vec3(0.0f), 0.1f, 0.5f});
  for (int i = 0; i < 100; ++i) Step(state, settings, kStep);
  EXPECT_NEAR(state.position[0].y, 0.1f, 1e-3f);
  EXPECT_NEAR(Separation(state, state.contacts[0], kStep), 0.0f, 1e-3f);
}

/// Lays out one of two unlike ropes: a long one reeled towards a body over the floor, or a short one
/// between two pins just above where that floor was (it has no floor of its own).
void LayOut(SolverState& state, bool towing) {
  state.Clear();
  ParticleChain chain;
  const Vec3 end = towing ? Vec3(0, 0.1f, 6) : Vec3(2, 0.05f, 0);
  chain.Layout(towing ? Vec3(0, 0.1f, 0) : Vec3(0, 0.05f, 0), end, towing ? 6.5f : 3.0f, 0.25f);
  if (towing) chain.SetRestLength(6.2f);
  const uint32_t first = state.AddChain(chain);
  const auto last = first + static_cast<uint32_t>(chain.Count()) - 1;
  state.kind[first] = ParticleKind::Pinned;
  state.pins.push_back({first, chain.position.front(), chain.position.front()});
  if (!towing) {
    state.kind[last] = ParticleKind::Pinned;
    state.pins.push_back({last, end, end});
    return;
  }
  SlidingBox box;
  box.center = Vec3(0, 0.5f, 8);
  state.kind[last] = ParticleKind::Body;
  state.bodies.push_back(box.Proxy());
  state.bodyPoints.push_back({last, 0, end - box.center});
  for (uint32_t p = first; p <= last; ++p) state.contacts.push_back({p, 0, Vec3(0, 1, 0), 0.0f, Vec3(0.0f), 0.1f, 0.2f});
}

TEST(ParticleSolver, AStateSteppedBeforeStepsLikeAFreshOne) {
  // The solver keeps its working lists in the state from step to step: no step may see the last one's.
  const SolverSettings settings;
  for (const bool towingFirst : {true, false}) {
    SolverState reused;
    LayOut(reused, towingFirst);
    Step(reused, settings, kStep);
    LayOut(reused, !towingFirst);
    Step(reused, settings, kStep);
    SolverState fresh;
    LayOut(fresh, !towingFirst);
    Step(fresh, settings, kStep);
    EXPECT_EQ(reused.position, fresh.position) << "towing first: " << towingFirst;
    EXPECT_EQ(reused.velocity, fresh.velocity) << "towing first: " << towingFirst;
  }
}

}  // namespace
}  // namespace tl::rope
