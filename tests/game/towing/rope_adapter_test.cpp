// The rope contract's two adapters: length changes by exactly the amount asked, the particle rope's pivot from
// the solver's contact reports, the wrapping rope's pivot from its wrap events, and binding to a car once.
#include <vector>

#include "game/towing/rope_for_particles.h"
#include "game/towing/rope_for_wrap_points.h"
#include "game/towing/target_car.h"
#include "platform/physics/box_collider.h"
#include "platform/rope/particle_rope.h"
#include "platform/rope/rope_attachment.h"
#include "platform/rope/rope_cursor.h"
#include "platform/rope/rope_solver.h"
#include "platform/rope/wrapping_rope.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

// Puts one particle rope and one wrapping rope, each with its adapter, under a single solver,
// together with two boxes to touch and two cars to bind. The tests drive the adapters through
// IRope or by raising the ropes' own events, then read the result back from the ropes.
class RopeAdapters : public TowingWorld {
 protected:
  RopeAdapters() {
    frameStep = 0.02;  // one physics step a frame
    // The tree stays open until EndBuild, so links such as _endAttachment, frontEnd and backEnd
    // are all set before the build is finished.
    SceneObject& solverObject = World().BeginBuild("Solver");
    solver = &solverObject.AddComponent<RopeSolver>();
    SceneObject& ropeObject = World().CreateObject("Particle Rope", &solverObject);
    ropeObject.GetTransform().SetPosition({0, 5, 0});
    auto& chain = ropeObject.AddComponent<ParticleRope>();
    chain.length = 3.0f;
    particleRope = &chain;
    // Left without a target: this is the free end, which gets one when the adapter binds a car.
    end = &ropeObject.AddComponent<RopeAttachment>();
    auto& start = ropeObject.AddComponent<RopeAttachment>();
    // Pins the other end to the rope's own object, so the rope hangs from there.
    start.end = RopeAttachment::End::Start;
    start.target = &ropeObject;
    ropeObject.AddComponent<RopeCursor>();
    particles = &ropeObject.AddComponent<RopeForParticles>();
    particles->_endAttachment = end;

    SceneObject& front = World().CreateObject("Front", &solverObject);
    front.GetTransform().SetPosition({20, 1, 0});
    SceneObject& back = World().CreateObject("Back", &solverObject);
    back.GetTransform().SetPosition({20, 1, 4});
    SceneObject& wrapObject = World().CreateObject("Wrapping Rope", &solverObject);
    wrapping = &wrapObject.AddComponent<WrappingRope>();
    wrapping->frontEnd = &front;
    wrapping->backEnd = &back;
    wraps = &wrapObject.AddComponent<RopeForWrapPoints>();

    // The boxes stand at x = -10 and the cars at x = 10, apart from the ropes at x = 0 and x = 20,
    // so the pivot tests can decide by hand what is touched.
    obstacle = &Box("Obstacle", "Obstacle", {-10, 0, -10});
    other = &Box("Other", "Default", {-10, 0, 10});
    for (int i = 0; i < 2; ++i) cars[i] = &Box("Car", "Car", {10, 0, 10.0f * static_cast<float>(i)}).AddComponent<TargetCar>();
    World().EndBuild(solverObject);
    Step(2);
  }

  SceneObject& Box(const std::string& name, const std::string& layer, Vec3 position) {
    SceneObject& box = World().CreateObject(name, &solver->Object());
    box.SetLayer(World().Layers().NameToLayer(layer));
    box.GetTransform().SetPosition(position);
    box.AddComponent<BoxCollider>();
    return box;
  }

  /// The world position of the particle behind a simplex, as the solver reports it.
  Vec3 At(int simplex) const {
    // Two lookups: the simplex number gives a particle index, and that index gives the position.
    // The fourth component is dropped.
    const Vec4 p = solver->Positions()[static_cast<size_t>(solver->Simplices()[static_cast<size_t>(simplex)])];
    return {p.x, p.y, p.z};
  }

  // These pointers are borrowed from objects created in the world; the fixture sets them once and
  // never deletes them.
  RopeSolver* solver = nullptr;
  ParticleRope* particleRope = nullptr;
  RopeAttachment* end = nullptr;
  RopeForParticles* particles = nullptr;
  WrappingRope* wrapping = nullptr;
  RopeForWrapPoints* wraps = nullptr;
  SceneObject* obstacle = nullptr;
  SceneObject* other = nullptr;
  TargetCar* cars[2] = {};
};

TEST_F(RopeAdapters, PullAndReleaseChangeTheLengthByExactlyTheAmount) {
  struct Row {
    bool pull;
    float amount;
    float change;
  };
  // The rows run in order on the same ropes, so lengths carry over: a rope of 3 goes to 1.75, then
  // 2.25. Negative amounts must do nothing, so a pull of -2 is not a release of 2.
  const Row rows[] = {{true, 1.25f, -1.25f}, {false, 0.5f, 0.5f}, {true, 0.0f, 0.0f},   {false, 0.0f, 0.0f},
                      {true, -2.0f, 0.0f},   {false, -2.0f, 0.0f}, {false, 0.03f, 0.03f}, {true, 0.03f, -0.03f}};
  for (const Row& row : rows) {
    IRope* ropes[] = {particles, wraps};
    for (IRope* rope : ropes) {
      // The length is read from the rope component itself, not through the adapter under test.
      const float before = rope == particles ? particleRope->RestLength() : wrapping->Length();
      if (row.pull)
        rope->Pull(row.amount);
      else
        rope->Release(row.amount);
      const float after = rope == particles ? particleRope->RestLength() : wrapping->Length();
      // Exact float equality: the adapter has to apply the amount in one go, with no smoothing or
      // rounding of its own.
      EXPECT_EQ(after, before + row.change)
          << (rope == particles ? "particle rope, " : "wrapping rope, ") << (row.pull ? "pull " : "release ")
          << row.amount;
    }
  }
}

TEST_F(RopeAdapters, TheParticleRopesPivotIsTheHighestObstacleParticleOfEachReport) {
  EXPECT_EQ(particles->LastCollisionPosition(), Vec3(0.0f)) << "a rope that touched nothing measures from the origin";
  // Contacts name colliders by solver handle, so the rows need the real handles of both boxes.
  const int obstacleHandle = solver->HandleOf(*obstacle->GetComponent<Collider>());
  const int otherHandle = solver->HandleOf(*other->GetComponent<Collider>());
  constexpr int kUnknownHandle = 9999;
  struct Row {
    const char* what;
    std::vector<RopeContact> contacts;
    int pivotSimplex;  // -1: the pivot stays where it was
  };
  auto touch = [](float distance, int simplex, int collider) {
    RopeContact c;
    c.distance = distance;
    c.simplex = simplex;
    c.collider = collider;
    return c;
  };
  // The separation only decides whether a contact counts. Among those that count, the larger
  // simplex number wins: 9 at 0.05 beats 4 at 0.0, although 4 is closer.
  const Row rows[] = {
      {"a separation of exactly 0.1 is a near miss", {touch(0.1f, 3, obstacleHandle)}, -1},
      {"just below 0.1 touches", {touch(0.0999f, 3, obstacleHandle)}, 3},
      {"overlapping touches", {touch(-0.4f, 2, obstacleHandle)}, 2},
      {"another layer never moves the pivot", {touch(0.0f, 6, otherHandle)}, -1},
      {"a collider the registry does not know is skipped", {touch(0.0f, 7, kUnknownHandle)}, -1},
      {"a lower particle after a higher one does not replace it",
       {touch(0.0f, 8, obstacleHandle), touch(0.0f, 4, obstacleHandle)}, 8},
      {"the highest particle wins wherever it is in the list",
       {touch(0.0f, 4, obstacleHandle), touch(0.05f, 9, obstacleHandle), touch(0.0f, 5, otherHandle)}, 9},
      {"an equal particle later in the list takes over",
       {touch(0.0f, 5, obstacleHandle), touch(0.0f, 5, obstacleHandle)}, 5},
      {"an empty report changes nothing", {}, -1},
  };
  // The pivot persists from row to row, so "before" is read afresh each time. The contest starts
  // over with each report: simplex 2 replaces the 3 left by the row before it.
  for (const Row& row : rows) {
    const Vec3 before = particles->LastCollisionPosition();
    // Raised by hand with no step in between, so the particles are still where At reads them when
    // the pivot is compared.
    solver->OnCollision.Raise(*solver, row.contacts);
    EXPECT_EQ(particles->LastCollisionPosition(), row.pivotSimplex < 0 ? before : At(row.pivotSimplex)) << row.what;
  }
}

TEST_F(RopeAdapters, TheWrappingRopesPivotIsTheFrontEndThenTheLastWrapPoint) {
  EXPECT_EQ(wraps->LastCollisionPosition(), Vec3(20, 1, 0));
  // The three points differ from one another, so only taking the last one gives (19, 1, 3).
  wrapping->OnWrap.Raise(*wrapping, {{20, 1, 0}, {21, 1, 2}, {19, 1, 3}});
  EXPECT_EQ(wraps->LastCollisionPosition(), Vec3(19, 1, 3));
  wrapping->OnWrap.Raise(*wrapping, {});
  EXPECT_EQ(wraps->LastCollisionPosition(), Vec3(19, 1, 3)) << "an empty list changes nothing";
  EXPECT_EQ(wraps->BackPiece(), wrapping->BackPiece());
  EXPECT_EQ(particles->BackPiece(), nullptr);
}

TEST_F(RopeAdapters, ARopeBindsTheFirstCarOnly) {
  IRope* ropes[] = {particles, wraps};
  for (IRope* rope : ropes) {
    // A null car neither binds the rope nor uses up its one binding, as the next call still
    // succeeds.
    rope->AttachToCar(nullptr);
    EXPECT_FALSE(rope->IsAttachedToCar());
    rope->AttachToCar(cars[0]);
    // The second car must be ignored, not swapped in.
    rope->AttachToCar(cars[1]);
    EXPECT_TRUE(rope->IsAttachedToCar());
    EXPECT_EQ(rope->AttachedCar(), cars[0]);
  }
  EXPECT_EQ(end->Target(), &cars[0]->Object()) << "the particle rope's far end is pinned to the first car";
  EXPECT_EQ(wrapping->BackEnd()->Name(), "Back") << "the wrapping rope is not bound to the car itself";
}

}  // namespace
}  // namespace tl::testing
