// One rope solver step: two 40-particle ropes lying among 20 colliders (poles and blocks) on a floor, each
// pinned to a truck and to a 1000-mass car it is reeling in. And the particle solver's step alone on one
// typical rope: 28 particles from a pin to a car, lying on the floor against a pole, reeled in.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/runtime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/particle_chain.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/particle_solver.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_solver.h"

namespace tl {
namespace {

struct RopeBenchScene {
  Runtime runtime;
  RopeSolver* solver = nullptr;
  std::vector<ParticleRope*> ropes;
  std::vector<Rigidbody*> cars;

  RopeBenchScene() {
    runtime.Settings().fixedStep = 0.02;
    SceneObject& floor = runtime.CreateObject("Floor");
    floor.GetTransform().SetPosition(Vec3(0, -0.5f, 5));
    floor.AddComponent<BoxCollider>().SetSize(Vec3(60, 1, 60));
    for (int i = 0; i < 19; ++i) {
      SceneObject& o = runtime.CreateObject("Obstacle");
      const float x = static_cast<float>(i % 5) * 2.0f - 4.0f;
      const float z = static_cast<float>(i / 5) * 2.5f + 1.5f;
      o.GetTransform().SetPosition(Vec3(x + 0.7f, 1, z));
      if (i % 2 == 0) {
        auto& c = o.AddComponent<CapsuleCollider>();
        c.SetRadius(0.3f);
        c.SetHeight(2);
      } else {
        o.AddComponent<BoxCollider>().SetSize(Vec3(0.6f, 2, 0.6f));
      }
    }
    SceneObject& solverObject = runtime.CreateObject("Ropes");
    solver = &solverObject.AddComponent<RopeSolver>();
    for (int r = 0; r < 2; ++r) {
      const float x = r == 0 ? -1.0f : 1.0f;
      SceneObject& truck = runtime.CreateObject("Truck");
      truck.GetTransform().SetPosition(Vec3(x, 0.5f, 0));
      SceneObject& car = runtime.CreateObject("Car");
      car.GetTransform().SetPosition(Vec3(x, 0.5f, 11.8f));
      cars.push_back(&car.AddComponent<Rigidbody>());
      cars.back()->SetMass(1000);
      car.AddComponent<BoxCollider>().SetSize(Vec3(2, 1, 4));
      SceneObject& front = runtime.CreateObject("Front", &car);
      front.GetTransform().SetLocalPosition(Vec3(0, 0, -2.05f));
      SceneObject& rope = runtime.BeginBuild("Rope", &solverObject);
      auto& start = rope.AddComponent<RopeAttachment>();
      start.end = RopeAttachment::End::Start;
      start.target = &truck;
      auto& end = rope.AddComponent<RopeAttachment>();
      end.target = &front;
      auto& particles = rope.AddComponent<ParticleRope>();
      particles.length = 9.75f;  // 40 particles at the default spacing
      runtime.EndBuild(rope);
      ropes.push_back(&particles);
    }
    for (int i = 0; i < 10; ++i) runtime.Frame(0.02);
  }
};

void BM_RopeSolverStep(benchmark::State& state) {
  RopeBenchScene scene;
  for (auto _ : state) {
    // The rigid bodies are not stepped here: keep the cars still so every step sees the same pull.
    for (Rigidbody* car : scene.cars) {
      car->SetVelocity(Vec3(0.0f));
      car->SetAngularVelocity(Vec3(0.0f));
    }
    for (ParticleRope* rope : scene.ropes)
      rope->SetRestLength(rope->RestLength() > 9.0f ? rope->RestLength() - 0.02f : 9.75f);
    scene.solver->Step(0.02f);
    benchmark::DoNotOptimize(scene.solver->Positions().data());
  }
  state.counters["particles"] = static_cast<double>(scene.solver->Positions().size());
  state.counters["contacts"] = static_cast<double>(scene.solver->Contacts().size());
}
BENCHMARK(BM_RopeSolverStep)->Unit(benchmark::kMicrosecond);

/// A rope of 28 particles from a pin at the truck to a 1000-mass car, the floor under every other particle and
/// a pole's side against seven of them (21 contact planes), 0.02 of it reeled in this step.
rope::SolverState TypicalRope() {
  rope::ParticleChain chain;
  const Vec3 start(0, 0.1f, 0);
  const Vec3 hook(0.5f, 0.1f, 6.5f);
  chain.Layout(start, hook, 6.75f, 0.25f);
  for (size_t i = 0; i < chain.Count(); ++i)
    chain.velocity[i] = Vec3(0.0f, 0.0f, -0.3f * static_cast<float>(i) / static_cast<float>(chain.Count()));
  chain.MarkStepped();
  chain.SetRestLength(chain.RestLength() - 0.02f);
  rope::SolverState state;
  const uint32_t first = state.AddChain(chain);
  const auto last = first + static_cast<uint32_t>(chain.Count()) - 1;
  state.kind[first] = rope::ParticleKind::Pinned;
  state.pins.push_back({first, start, start});
  rope::RigidProxy car;
  car.center = hook + Vec3(0, 0.2f, 2.0f);
  car.velocity = Vec3(0, 0, -0.3f);
  car.inverseMass = Vec3(1.0f / 1000.0f);
  car.inverseInertia = Mat3(1.0f / 1400.0f);
  state.bodies.push_back(car);
  state.kind[last] = rope::ParticleKind::Body;
  state.bodyPoints.push_back({last, 0, hook - car.center});
  const Vec3 pole(0.35f, 0.1f, 3.0f);
  for (uint32_t p = first + 1; p < last; ++p) {
    const Vec3 x = state.position[p];
    if ((p - first) % 2 == 0) state.contacts.push_back({p, 0, Vec3(0, 1, 0), 0.0f, Vec3(0.0f), 0.1f, 0.2f});
    if (std::abs(x.z - pole.z) < 0.9f)
      state.contacts.push_back({p, 1, Vec3(-1, 0, 0), -(pole.x - 0.15f), Vec3(0.0f), 0.1f, 0.2f});
  }
  return state;
}

void BM_ParticleSolverStep(benchmark::State& state) {
  const rope::SolverState start = TypicalRope();
  const rope::SolverSettings settings;
  rope::SolverState stepped;
  for (auto _ : state) {
    stepped = start;
    rope::Step(stepped, settings, 0.02f);
    benchmark::DoNotOptimize(stepped.position.data());
  }
  state.counters["particles"] = static_cast<double>(start.position.size());
  state.counters["contacts"] = static_cast<double>(start.contacts.size());
}
BENCHMARK(BM_ParticleSolverStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tl
