// The physics step through our layer against the same bodies in a bare Bullet world, and ray casts.
//
// Scene: a static floor, 50 dynamic bodies (boxes and spheres dropped in a loose pile, settled for 150
// steps before timing) and 10 static trigger zones among them. Both worlds keep every body awake, as ours
// does, so they do the same work; the ratio of the two step times is our layer's cost.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using namespace tl;

// The benchmarks come in pairs whose worlds are filled from the same position functions, so a
// difference in time comes from the layer and not from the scene. OurScene builds with runtime
// objects and components, BareScene makes the matching Bullet objects by hand, and both settle the
// pile in their constructors, before the timed loop steps it further. The ray casts share a grid
// of colliders and a sequence of ray origins in the same way, and each reports a hit rate by which
// the two can be checked against each other.
constexpr float kStep = 0.02f;
constexpr int kBodies = 50;
constexpr int kTriggers = 10;
constexpr int kSettleSteps = 150;

struct Placement {
  Vec3 position;
  bool sphere;
};

std::vector<Placement> BodyPlacements() {
  std::vector<Placement> placements;
  // Each layer is a grid of 5 by 5, and 50 bodies fill two layers. Body 37 gets x = 2 * 1.3 - 2.6
  // = 0, z = 0 and y = 0.6 + 1.2 = 1.8, and is a box because 37 % 3 is 1. Bodies are 1 across, so
  // they start 0.1 above the floor and 0.2 below the next layer.
  for (int i = 0; i < kBodies; ++i) {
    const float x = static_cast<float>(i % 5) * 1.3f - 2.6f;
    const float z = static_cast<float>((i / 5) % 5) * 1.3f - 2.6f;
    const float y = 0.6f + static_cast<float>(i / 25) * 1.2f;
    placements.push_back({Vec3(x, y, z), i % 3 == 0});
  }
  return placements;
}

// The zones stand in two rows of five, each midway between two rows of bodies: zone 7 is at x = 0,
// z = 1.95, between the bodies at 1.3 and 2.6.
Vec3 TriggerPosition(int i) { return Vec3(static_cast<float>(i % 5) * 1.3f - 2.6f, 0.5f, i < 5 ? -1.95f : 1.95f); }

// --- Through our layer ----------------------------------------------------------------------------

struct OurScene {
  Runtime runtime;
  PhysicsWorld* world = nullptr;

  OurScene() {
    world = &PhysicsWorld::Of(runtime);
    SceneObject& floor = runtime.CreateObject("Floor");
    // The floor is 1 thick, so a centre at -0.5 puts its top at y = 0, the height the body
    // placements count from.
    floor.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vec3(40, 1, 40));
    for (const Placement& p : BodyPlacements()) {
      SceneObject& o = runtime.CreateObject("Body");
      o.GetTransform().SetPosition(p.position);
      if (p.sphere) o.AddComponent<SphereCollider>().SetRadius(0.5f);
      else o.AddComponent<BoxCollider>().SetSize(Vec3(1));
      o.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < kTriggers; ++i) {
      SceneObject& o = runtime.CreateObject("Zone");
      o.GetTransform().SetPosition(TriggerPosition(i));
      BoxCollider& zone = o.AddComponent<BoxCollider>();
      zone.SetSize(Vec3(1, 1, 0.6f));
      zone.SetTrigger(true);
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }
  // Drives the physics world directly instead of through Runtime::Frame, so no other frame work is
  // timed. The callbacks belong to the step's cost here, though the bare world has no counterpart
  // to them.
  void Step() {
    world->PhysicsStep(kStep);
    world->PhysicsCallbacks();
  }
};

void BM_StepThroughOurLayer(benchmark::State& state) {
  OurScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_StepThroughOurLayer);

/// The same, with a transform moved before every step (as game code does), so each step syncs every collider.
void BM_StepThroughOurLayerAfterAMove(benchmark::State& state) {
  OurScene scene;
  SceneObject& marker = scene.runtime.CreateObject("Marker");
  float x = 0.0f;
  for (auto _ : state) {
    // The marker has no collider of its own; its position differs in every iteration, so there is
    // always a fresh move before the step.
    marker.GetTransform().SetPosition(Vec3(x += 0.01f, 50, 0));
    scene.Step();
  }
}
BENCHMARK(BM_StepThroughOurLayerAfterAMove);

// --- Bare Bullet ----------------------------------------------------------------------------------

struct BareScene {
  // The world keeps pointers to the four members above it, so they must be declared first: members
  // are destroyed in reverse order, and these have to outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  // Takes ownership and returns a plain pointer for Bullet, which does not own shapes. The pointer
  // stays valid when the vector grows, since only the unique_ptr moves.
  btCollisionShape* Shape(std::unique_ptr<btCollisionShape> shape) {
    shapes.push_back(std::move(shape));
    return shapes.back().get();
  }
  BareScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet multiplies the two frictions; ours averages the default 0.6.
    const btScalar friction = std::sqrt(btScalar(0.6));
    auto floor = std::make_unique<btCollisionObject>();
    // Bullet's box takes half extents, so 20, 0.5, 20 equals the 40 by 1 by 40 floor of OurScene.
    floor->setCollisionShape(Shape(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20))));
    floor->getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
    floor->setFriction(friction);
    world.addCollisionObject(floor.get());
    objects.push_back(std::move(floor));
    for (const Placement& p : BodyPlacements()) {
      btCollisionShape* shape = p.sphere ? Shape(std::make_unique<btSphereShape>(0.5f))
                                         : Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      btVector3 inertia;
      // Bullet does not derive the inertia from the mass by itself; it has to be computed from the
      // shape and passed to the body.
      shape->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
      info.m_startWorldTransform.setIdentity();
      info.m_startWorldTransform.setOrigin(btVector3(p.position.x, p.position.y, p.position.z));
      auto body = std::make_unique<btRigidBody>(info);
      // Bullet scales the spin by (1 - damping) to the power of the step time. This value, about
      // 0.049, is chosen so that one step of 0.02 multiplies it by exactly 1 - 0.05 * 0.02 =
      // 0.999.
      body->setDamping(0, 1 - std::pow(1 - 0.05f * kStep, 1 / kStep));
      body->forceActivationState(DISABLE_DEACTIVATION);
      body->setFriction(friction);
      world.addRigidBody(body.get());
      objects.push_back(std::move(body));
    }
    for (int i = 0; i < kTriggers; ++i) {
      auto zone = std::make_unique<btCollisionObject>();
      zone->setCollisionShape(Shape(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.3f))));
      const Vec3 at = TriggerPosition(i);
      zone->getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
      // Without the no-response flag the zones would push the bodies like solid boxes; with it,
      // contacts are still found but not resolved.
      zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(zone.get());
      objects.push_back(std::move(zone));
    }
    // Zero substeps makes Bullet advance by the given time in one step, instead of collecting time
    // and cutting it into fixed steps.
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0, kStep);
  }
  ~BareScene() {
    // The objects are freed before the world, being declared after it, so they must leave it
    // first. The upcast gives null for the floor and the zones, which are plain collision objects.
    for (auto& o : objects) {
      if (auto* body = btRigidBody::upcast(o.get())) world.removeRigidBody(body);
      else world.removeCollisionObject(o.get());
    }
  }
};

void BM_StepBareBullet(benchmark::State& state) {
  BareScene scene;
  for (auto _ : state) scene.world.stepSimulation(kStep, 0, kStep);
}
BENCHMARK(BM_StepBareBullet);

// --- Ray casts --------------------------------------------------------------------------------------

constexpr int kRayColliders = 200;

// A grid of 20 columns and 10 rows, 2 apart, at three heights: collider 47 is at x = 7 * 2 - 19 =
// -5, y = 1, z = 2 * 2 - 9 = -5.
Vec3 RayColliderPosition(int i) {
  return Vec3(static_cast<float>(i % 20) * 2.0f - 19.0f, static_cast<float>(i % 3) * 0.5f,
              static_cast<float>(i / 20) * 2.0f - 9.0f);
}

/// The ray of iteration `i`: straight down onto a spot of the grid, alternating hits and misses.
Vec3 RayOrigin(int i) { return RayColliderPosition((i * 7) % kRayColliders) + Vec3(i % 2 ? 1.0f : 0.2f, 30, 0.1f); }

void BM_RaycastAgainst200Colliders(benchmark::State& state) {
  Runtime runtime;
  PhysicsWorld& world = PhysicsWorld::Of(runtime);
  for (int i = 0; i < kRayColliders; ++i) {
    SceneObject& o = runtime.CreateObject("Block");
    o.GetTransform().SetPosition(RayColliderPosition(i));
    // Both shapes reach 0.6 from their centre, so a ray 0.2 to the side hits, while one 1.0 to the
    // side falls midway between columns and clears them by 0.4.
    if (i % 2) o.AddComponent<SphereCollider>().SetRadius(0.6f);
    else o.AddComponent<BoxCollider>().SetSize(Vec3(1.2f));
  }
  // No step runs in this benchmark, so the placed colliders are synced once by hand before the
  // first cast.
  world.SyncTransforms();
  int i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    hits += world.Raycast(RayOrigin(i++), Vec3(0, -1, 0), 100, ~0u, false, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastAgainst200Colliders);

void BM_RaycastBareBullet200(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  // One box and one sphere serve all the objects, as a shape holds no position. The half extent of
  // 0.6 matches the 1.2 box above.
  btBoxShape box(btVector3(0.6f, 0.6f, 0.6f));
  btSphereShape sphere(0.6f);
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (int i = 0; i < kRayColliders; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(i % 2 ? static_cast<btCollisionShape*>(&sphere) : &box);
    const Vec3 at = RayColliderPosition(i);
    o->getWorldTransform().setOrigin(btVector3(at.x, at.y, at.z));
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  world.updateAabbs();
  int i = 0, hits = 0;
  for (auto _ : state) {
    const Vec3 from = RayOrigin(i++);
    const btVector3 a(from.x, from.y, from.z), b(from.x, from.y - 100, from.z);
    // Made anew for each ray, because it keeps the closest hit fraction so far and would cut the
    // next ray short.
    btCollisionWorld::ClosestRayResultCallback result(a, b);
    world.rayTest(a, b, result);
    hits += result.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(result.m_hitPointWorld);
  }
  for (auto& o : objects) world.removeCollisionObject(o.get());
  state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastBareBullet200);

}  // namespace
