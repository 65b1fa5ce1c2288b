// The heart of the game: a truck reels its rope in at a tow's speed and drags a 1000-mass car along the
// rope's path, around a pole, to the truck, at 50 physics steps a second.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/collider.h"
#include "rope_scene.h"

namespace tl::testing {
namespace {

constexpr float kReelSpeed = 6.0f;
constexpr Vec3 kPole{0.2f, 0.0f, 4.5f};
constexpr float kPoleRadius = 0.3f;

class DragTest : public RopeScene {
 protected:
  /// The truck at the origin and the car about 10 units away along a path that bends around a pole: the
  /// straight line from the truck to the car passes left of the pole, the rope goes round its right, so
  /// the car is pulled to the pole and has to slide round it. The pole is smooth (a painted steel post).
  void Build() {
    Floor();
    truck = &Point("Truck", Vec3(0, 0.5f, 0));
    pole = &Pole(kPole.x, kPole.z, kPoleRadius);
    auto smooth = std::make_shared<PhysicMaterial>();
    smooth->friction = 0.05f;
    smooth->frictionCombine = PhysicCombine::Minimum;
    pole->GetComponent<Collider>()->SetMaterial(smooth);
    car = &Car(Vec3(-2.5f, 0.5f, 9.5f), 20.0f);
    front = &CarFront(*car);
  }
  float FrontToTruck() const { return Distance(front->GetTransform().Position(), truck->GetTransform().Position()); }
  Rigidbody& CarBody() const { return *car->GetComponent<Rigidbody>(); }

  /// What the car did while it was reeled in.
  struct Watch {
    float fastest = 0.0f;  // the front's speed along the rope, towards the point it hangs from
    float highest = 0.0f;
    int reversals = 0;  // steps in which the car's front moved away from the point its rope hangs from
  };
  /// Reels with `shorten` (the rope's own length change) until the car's front is within 3 units of the
  /// truck or ten seconds have passed.
  template <class Shorten, class Pivot>
  Watch Reel(Shorten shorten, Pivot pivot) {
    Watch w;
    for (int step = 0; step < 500 && FrontToTruck() > 3.0f; ++step) {
      shorten(kReelSpeed * kStep);
      const Vec3 hangsFrom = pivot();
      const float distanceBefore = Distance(front->GetTransform().Position(), hangsFrom);
      Step();
      const Vec3 at = front->GetTransform().Position();
      const Vec3 v = CarBody().VelocityAtPoint(at);
      w.fastest = std::max(w.fastest, Dot(v, SafeNormalize(hangsFrom - at)));
      w.highest = std::max(w.highest, car->GetTransform().Position().y);
      if (Distance(front->GetTransform().Position(), hangsFrom) > distanceBefore + 0.02f) ++w.reversals;
    }
    return w;
  }
  void ExpectArrivedSmoothly(const Watch& w) const {
    EXPECT_LE(FrontToTruck(), 3.0f);                 // the car came all the way
    EXPECT_LT(w.highest, 0.8f);                       // it stayed on the floor
    EXPECT_LT(w.fastest, kReelSpeed + 3.0f);          // it was never pulled faster than it was reeled
    EXPECT_EQ(w.reversals, 0);                        // and never sprang back
  }

  SceneObject* truck = nullptr;
  SceneObject* pole = nullptr;
  SceneObject* car = nullptr;
  SceneObject* front = nullptr;
};

TEST_F(DragTest, AReeledParticleRopeDragsTheCarAroundThePoleToTheTruck) {
  Build();
  // The hook is laid like a player would: from the truck past the pole's right side to the car's front,
  // paying out as much rope as it travels.
  SceneObject& hook = Point("Hook", Vec3(0, 0.5f, 0.5f));
  ParticleRope& rope = Rope(*truck, hook, 0.5f);
  const Vec3 waypoints[] = {Vec3(0.9f, 0.5f, 4.5f), Vec3(0.9f, 0.5f, 5.5f), front->GetTransform().Position()};
  for (const Vec3& to : waypoints) {
    const Vec3 from = hook.GetTransform().Position();
    const int steps = static_cast<int>(std::ceil(Distance(from, to) / 0.1f));
    for (int i = 1; i <= steps; ++i) {
      const Vec3 at = Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
      rope.SetRestLength(rope.RestLength() + Distance(hook.GetTransform().Position(), at));
      hook.GetTransform().SetPosition(at);
      Step();
    }
  }
  Step(10);
  EXPECT_GT(rope.RestLength(), 10.0f);
  // Hooked: the end now holds the car, and the truck reels in.
  rope.EndAttachment()->SetTarget(front);
  float closestToPole = 1e9f;
  const Watch w = Reel([&](float d) { rope.SetRestLength(rope.RestLength() - d); },
                       [&] {
                         // Every particle but the last, which is the car's own point, stays out of the pole.
                         for (size_t i = 0; i + 1 < rope.ParticleCount(); ++i)
                           closestToPole = std::min(closestToPole, std::hypot(rope.Points()[i].x - kPole.x,
                                                                              rope.Points()[i].z - kPole.z));
                         return rope.Points()[rope.ParticleCount() > 3 ? rope.ParticleCount() - 3 : 0];
                       });
  ExpectArrivedSmoothly(w);
  EXPECT_GT(closestToPole, kPoleRadius + 0.25f * rope.radius);
  EXPECT_LT(Distance(rope.Points().back(), front->GetTransform().Position()), 1e-4f);
}

TEST_F(DragTest, AReeledWrappingRopeDragsTheCarAroundThePoleToTheTruck) {
  Build();
  SceneObject& hook = Point("Hook", Vec3(0.9f, 0.5f, 6.0f));
  WrappingRope& rope = Wrapping(*truck, hook);
  // The player drags the hook round the pole to the car; the rope pays out as the hook moves away from the
  // point it hangs from.
  const Vec3 from = hook.GetTransform().Position();
  const Vec3 to = front->GetTransform().Position();
  for (int i = 1; i <= 40; ++i) {
    const Vec3 pivot = rope.Points()[rope.Points().size() - 2];
    const Vec3 before = hook.GetTransform().Position();
    const Vec3 at = Lerp(from, to, static_cast<float>(i) / 40.0f);
    hook.GetTransform().SetPosition(at);
    rope.Cut(Distance(before, pivot) - Distance(at, pivot), WrappingRope::CutDirection::FrontToBack);
    Step();
  }
  ASSERT_FALSE(rope.WrapPoints().empty());
  // Hooked: the rope's back end is now on the car.
  rope.backEnd = front;
  const Watch w = Reel([&](float d) { rope.Cut(d, WrappingRope::CutDirection::FrontToBack); },
                       [&] { return rope.Points()[rope.Points().size() - 2]; });
  ExpectArrivedSmoothly(w);
}

}  // namespace
}  // namespace tl::testing
