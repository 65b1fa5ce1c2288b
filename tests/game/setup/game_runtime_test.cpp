#include <gtest/gtest.h>

#include <cstdlib>

#include "game/setup/game_runtime.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tl::game {
namespace {

// The program, the tests and the benchmarks all set their runtime up through one function, so a project
// setting changed in the data reaches each of them: here a copy of the shipped settings with other gravity
// and another fixed step.
TEST(GameRuntime, TakesGravityAndFixedStepFromTheProject) {
  data::ProjectSettings project;
  std::string error;
  ASSERT_TRUE(data::ReadProject(std::getenv("TOWLINE_ASSETS"), project, error)) << error;
  project.gravity = {0.0f, -2.0f, 0.0f};
  project.fixedStep = 0.01;

  const std::unique_ptr<Runtime> runtime = MakeGameRuntime(project, Analytics::Recording);
  EXPECT_EQ(PhysicsWorld::Of(*runtime).Gravity(), project.gravity);
  EXPECT_DOUBLE_EQ(runtime->Settings().fixedStep, 0.01);

  SceneObject& ball = runtime->BeginBuild("Ball");
  auto& body = ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>();
  runtime->EndBuild(ball);
  for (int frame = 0; frame < 60; ++frame) runtime->Frame(1.0 / 60.0);
  EXPECT_NEAR(body.Velocity().y, -2.0f, 0.1f);
}

}  // namespace
}  // namespace tl::game
