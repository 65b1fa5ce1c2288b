// Losing a level: crashes break cars apart, holes take them to pieces, water sinks them; the level fails
// one second later, once.
#include "game/camerawork/camera_controller.h"
#include "game/flow/level_controller.h"
#include "game/hazards/dummy_car.h"
#include "game/hazards/register_hazard_types.h"
#include "game/towing/car_part.h"
#include "game/towing/register_towing_types.h"
#include "game/towing/target_car.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "support/code_template.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

// The constructor ties these numbers to the layer names; `Trigger` and the checks use the numbers.
constexpr int kHoleLayer = 12;
constexpr int kWaterLayer = 13;
constexpr int kCarPartLayer = 18;

// Builds a small world in code: a controller whose failures are recorded, a camera that can shake,
// and a floor. Tests add cars with `MakeCar` and zones with `Trigger`, set a car moving or call
// `Break`, let time pass, then count loose pieces and recorded failures.
class CarBreakingTest : public testing::GameTest {
 protected:
  CarBreakingTest() {
    RegisterTowingTypes();  // "Fail" and "SpawnDummyCar" are called by name
    RegisterHazardTypes();
    frameStep = 0.02;
    World().Layers().SetName(kHoleLayer, "Hole");
    World().Layers().SetName(kWaterLayer, "Water");
    World().Layers().SetName(kCarPartLayer, "CarPart");
    World().Layers().SetCollide(kCarPartLayer, kCarPartLayer, false);
    game = &MakeController();
    // Each failure adds "fail" to `events`, which `Fails` counts.
    Record(game->onFail, "fail");

    SceneObject& services = World().BeginBuild("services");
    // No level is loaded, so the pieces that break off end up among the scene's root objects,
    // where the tests look for them.
    services.AddComponent<LevelController>().autoLoad = false;
    SceneObject& view = World().CreateObject("view", &services);
    view.AddComponent<Camera>();
    view.AddComponent<CameraBrain>();
    vcam = &World().CreateObject("vcam", &services);
    vcam->GetTransform().SetPosition({0, 20, -10});
    auto& camera = services.AddComponent<CameraController>();
    camera.virtualCameras = {{CameraStatus::Camera1, &vcam->AddComponent<VirtualCamera>()}};
    World().EndBuild(services);

    SceneObject& floor = World().CreateObject("floor");
    // Half of the floor's height of 1 puts its top at y = 0, so a car one unit high placed at y =
    // 0.5 just rests on it.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    Step();
  }

  /// A car of four pieces along its length, each with a mesh, resting on the floor at `position`.
  TargetCar& MakeCar(Vec3 position, float hitRadius) {
    // The fields are filled in before `EndBuild`, so the finished car has its radius, speed
    // limits, pieces and crash effect from the start.
    SceneObject& car = World().BeginBuild("car");
    car.GetTransform().SetPosition(position);
    car.AddComponent<Rigidbody>().SetMass(1000);
    car.AddComponent<BoxCollider>().SetSize({2, 1, 4});
    TargetCar& target = car.AddComponent<TargetCar>();
    target._hitRadius = hitRadius;
    target._maxSpeed = 50;
    target._maxPartSpeed = 3;
    SceneObject& holder = World().CreateObject("body", &car);
    target._meshHolder = &holder;
    for (int i = 0; i < 4; ++i) {
      SceneObject& piece = World().CreateObject("piece", &holder);
      // The pieces sit at z = -1.5, -0.5, 0.5 and 1.5, so index 0 is the rear one and index 3 the
      // front one.
      piece.GetTransform().SetLocalPosition({0, 0.4f, -1.5f + static_cast<float>(i)});
      piece.GetTransform().SetLocalScale({1.8f, 0.6f, 0.9f});
      piece.AddComponent<render::MeshRenderer>();
    }
    auto& crash = World().CreateObject("crash", &car).AddComponent<ParticleSystem>();
    // Without this the effect could play by itself, and a play count of 1 would no longer prove a
    // crash.
    crash.playOnAwake = false;
    target.crashParticle = &crash;
    World().EndBuild(car);
    cars.push_back(&target);
    return target;
  }
  // A piece that breaks off leaves the mesh holder, so the missing children are the loose pieces.
  // The 4 must match the number `MakeCar` builds; an inactive piece still in the holder does not
  // count as loose.
  static int LoosePieces(const TargetCar& car) { return 4 - static_cast<int>(car._meshHolder->Children().size()); }
  int Fails() const { return static_cast<int>(std::count(events.begin(), events.end(), "fail")); }
  SceneObject& Trigger(int layer, Vec3 position, Vec3 size) {
    SceneObject& o = World().CreateObject("zone");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return o;
  }

  GameController* game = nullptr;
  SceneObject* vcam = nullptr;
  std::vector<TargetCar*> cars;
};

// The gap between the cars is 4 units, from z = 2 to z = 6, which 8 units a second closes in about
// half a second.
TEST_F(CarBreakingTest, TwoTargetCarsCollidingBreakBothWithTheFirstHandlersRadius) {
  TargetCar& moving = MakeCar({0, 0.5f, 0}, 10.0f);
  TargetCar& standing = MakeCar({0, 0.5f, 8}, 0.0f);
  Step(5);
  moving.Object().GetComponent<Rigidbody>()->SetVelocity({0, 0, 8});
  Advance(1.0);
  ASSERT_TRUE(moving.Broken());
  ASSERT_TRUE(standing.Broken());
  // The radii are 10 and 0, and either car's handler may run first. So the test does not say which
  // radius wins, only that both cars lose pieces or neither does.
  EXPECT_EQ(LoosePieces(moving) > 0, LoosePieces(standing) > 0) << "one handler's radius for both";
  EXPECT_EQ(moving.crashParticle->PlayCount(), 1);
  EXPECT_EQ(standing.crashParticle->PlayCount(), 1);
  // Long enough for the failures scheduled by both breaks to come due.
  Advance(1.5);
  EXPECT_EQ(Fails(), 1) << "every break schedules a failure; only the first counts";
}

TEST_F(CarBreakingTest, ATrafficHitHaltsThatLaneOnly) {
  TargetCar& car = MakeCar({0, 0.5f, 0}, 3.0f);
  // Builds a lane that sends kinematic cars from one point to the other at 8 units a second.
  auto lane = [&](Vec3 from, Vec3 to) -> DummyCarController& {
    SceneObject& o = World().BeginBuild("lane");
    auto& l = o.AddComponent<DummyCarController>();
    l._dummyCarPrefabs = {testing::MakeTemplate<DummyCar>("traffic", [](SceneObject& root) {
      root.AddComponent<Rigidbody>().SetKinematic(true);
      root.AddComponent<BoxCollider>().SetSize({2, 1, 4});
      root.AddComponent<DummyCar>();
    })};
    l._startPoint = &World().CreateObject("start", &o);
    l._startPoint->GetTransform().SetPosition(from);
    l._endPoint = &World().CreateObject("end", &o);
    l._endPoint->GetTransform().SetPosition(to);
    l._spawnPeriod = 1.0f;
    l._speed = 8.0f;
    World().EndBuild(o);
    return l;
  };
  // This lane runs through the waiting car; the other runs parallel to it, 40 units away in z.
  DummyCarController& crossing = lane({-20, 0.5f, 0}, {20, 0.5f, 0});
  DummyCarController& far = lane({-20, 0.5f, 40}, {20, 0.5f, 40});
  // Driving 20 units at 8 a second takes at most 2.5 seconds to the hit, and the failure follows
  // one second later, so both fit in.
  Advance(4.0);
  EXPECT_TRUE(car.Broken());
  // The spawn call is scheduled by name, so this shows whether a lane is still sending cars.
  EXPECT_FALSE(crossing.IsInvoking("SpawnDummyCar"));
  EXPECT_TRUE(far.IsInvoking("SpawnDummyCar"));
  EXPECT_EQ(Fails(), 1);
}

TEST_F(CarBreakingTest, ARadiusOfZeroStillBreaksShakesAndFailsOneSecondLater) {
  TargetCar& car = MakeCar({0, 0.5f, 0}, 0.0f);
  Step(5);
  const Vec3 restingCamera = vcam->GetTransform().Position();
  car.Break(car.GetTransform().Position(), 0.0f);
  EXPECT_TRUE(car.Broken());
  EXPECT_EQ(LoosePieces(car), 0);
  EXPECT_EQ(car.crashParticle->PlayCount(), 1);
  Advance(0.1);
  EXPECT_NE(vcam->GetTransform().Position(), restingCamera) << "the camera shakes";
  // The time since the break is now 0.95 seconds, just short of the failure; the next 0.1 takes it
  // to 1.05.
  Advance(0.85);
  EXPECT_EQ(Fails(), 0);
  Advance(0.1);
  EXPECT_EQ(Fails(), 1);
  // A radius of 10 would reach every piece, but the second call must neither replay the effect nor
  // schedule another failure.
  car.Break(car.GetTransform().Position(), 10.0f);  // already broken: nothing more
  Advance(2.0);
  EXPECT_EQ(car.crashParticle->PlayCount(), 1);
  EXPECT_EQ(Fails(), 1);
  // The shake must end exactly where it began, with no offset left over.
  EXPECT_EQ(vcam->GetTransform().Position(), restingCamera);
}

TEST_F(CarBreakingTest, ABlowThrowsTheNearPiecesAwayAndUpAndFiresEveryBurst) {
  TargetCar& car = MakeCar({0, 0.5f, 0}, 1.2f);
  // The second burst is a child of the crash effect, and no field of the car refers to it.
  auto& smoke = World().CreateObject("smoke", &car.crashParticle->Object()).AddComponent<ParticleSystem>();
  smoke.playOnAwake = false;
  Step(5);
  // The front piece's centre is 0.7 behind the blow and 0.4 above it, about 0.81 away and within
  // 1.2. The next centre is 1.7 behind and out of reach.
  const Vec3 blow = car.GetTransform().Position() + Vec3(0, 0, 2.2f);  // at the front end
  car.Break(blow, 1.2f);
  EXPECT_EQ(LoosePieces(car), 1) << "only the front piece is within reach";
  EXPECT_EQ(car.crashParticle->PlayCount(), 1);
  EXPECT_EQ(smoke.PlayCount(), 1) << "the crash effect's other bursts play with it";
  Step();
  int parts = 0;
  for (SceneObject* o : World().ActiveScene().RootObjects()) {
    if (!o->GetComponent<CarPart>()) continue;
    ++parts;
    const Vec3 velocity = o->GetComponent<Rigidbody>()->Velocity();
    EXPECT_LT(velocity.z, -1.0f) << "away from the blow, which is ahead of it";
    EXPECT_GT(velocity.y, 0.5f) << "and upward";
    // The limit is the `_maxPartSpeed` of 3 set in `MakeCar`, with a little room for rounding.
    EXPECT_LE(Length(velocity), 3.0f + 0.01f) << "within the pieces' top speed";
  }
  EXPECT_EQ(parts, 1);
}

TEST_F(CarBreakingTest, AHoleFreesEveryActivePieceAndKeepsInactiveOnes) {
  // With a radius of 0 no blow frees a piece, as the test above shows, so the pieces that come
  // loose here are the hole's doing.
  TargetCar& car = MakeCar({0, 0.5f, 0}, 0.0f);
  SceneObject* hidden = car._meshHolder->Children()[3];
  hidden->SetActive(false);
  // The zone begins at z = 4 and the car's front is at z = 2, so at 10 units a second it is
  // reached in about 0.2 seconds.
  Trigger(kHoleLayer, {0, 0.5f, 6}, {4, 2, 4});
  Step(5);
  car.Object().GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
  Advance(3.5);
  ASSERT_TRUE(car.Broken());
  // Four pieces less the hidden one, which stays a child of the holder.
  EXPECT_EQ(LoosePieces(car), 3);
  EXPECT_EQ(hidden->Parent(), car._meshHolder);
  int parts = 0;
  for (SceneObject* o : World().ActiveScene().RootObjects()) {
    if (CarPart* part = o->GetComponent<CarPart>()) {
      ++parts;
      EXPECT_FLOAT_EQ(part->MaxSpeed, 3.0f);
    }
  }
  EXPECT_EQ(parts, 3) << "loose pieces go under the level's holder (here: no level, the scene root)";
  EXPECT_EQ(Fails(), 1);
}

// Loose pieces go to the layer "CarPart", which the project keeps from colliding with itself: two pieces
// that start one inside the other are not thrown apart by it, and every piece still comes to rest on the
// floor or the car.
TEST_F(CarBreakingTest, LoosePiecesPassThroughEachOtherButLandOnTheFloor) {
  TargetCar& car = MakeCar({0, 0.5f, 0}, 0.0f);
  car._meshHolder->Children()[1]->GetTransform().SetLocalPosition({0, 0.4f, -1.5f});  // inside piece 0
  Step(5);
  // The radius of 10 is far more than the car's length, so all four pieces come loose.
  car.Break(car.GetTransform().Position(), 10.0f);
  Advance(2.0);
  std::vector<SceneObject*> parts;
  for (SceneObject* o : World().ActiveScene().RootObjects())
    if (o->GetComponent<CarPart>()) parts.push_back(o);
  ASSERT_EQ(parts.size(), 4u);
  for (SceneObject* part : parts) {
    EXPECT_EQ(part->Layer(), kCarPartLayer);
    EXPECT_GT(part->GetTransform().Position().y, 0.3f) << "on the floor (or the car), not through it";
    EXPECT_LT(Length(part->GetComponent<Rigidbody>()->Velocity()), 0.1f) << "at rest";
  }
}

TEST_F(CarBreakingTest, WaterSinksTheCarWithASplashAndFailsOnce) {
  // The radius of 5 would reach every piece in a crash, so finding none loose shows that water
  // does not use it.
  TargetCar& car = MakeCar({0, 0.5f, 0}, 5.0f);
  int splashes = 0;
  // The builder counts its own runs, so a count of exactly one means one splash was made.
  car.splash = testing::MakeTemplate<ParticleSystem>("splash", [&](SceneObject& root) {
    root.AddComponent<ParticleSystem>();
    ++splashes;
  });
  // The water begins at z = 3.5, which leaves 1.5 units to cover: about a quarter of a second at 6
  // units a second.
  SceneObject& water = Trigger(kWaterLayer, {0, 0.5f, 4.5f}, {6, 2, 2});
  Step(5);
  car.Object().GetComponent<Rigidbody>()->SetVelocity({0, 0, 6});
  Advance(1.5);
  EXPECT_TRUE(car.Broken());
  EXPECT_EQ(LoosePieces(car), 0) << "a sinking car does not break apart";
  EXPECT_EQ(car.crashParticle->PlayCount(), 0);
  ASSERT_EQ(splashes, 1);
  const SceneObject* copy = nullptr;
  for (SceneObject* o : World().ActiveScene().RootObjects())
    if (o->Name() == "splash") copy = o;
  ASSERT_NE(copy, nullptr) << "copied at the top level";
  // The splash may be anywhere on the water's box, so the test measures its distance to the box
  // and not to a fixed point.
  EXPECT_LE(Distance(copy->GetTransform().Position(), water.GetComponent<BoxCollider>()->ClosestPoint(copy->GetTransform().Position())), 1e-3f);
  Advance(1.0);
  EXPECT_EQ(Fails(), 1);
}

}  // namespace
}  // namespace tl::game
