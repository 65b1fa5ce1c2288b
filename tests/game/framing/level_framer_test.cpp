// The framer in the game's main scene, on shipped level templates with their trucks and cars moved to known
// places: a level that already shows keeps the scene's view, a wide one is
// pulled back until every mesh of its trucks and cars shows in the clear part of a portrait screen, a
// level's own framing box is centred and fitted, the other statuses' cameras move with the framed one, and
// a shake ends where the framing put the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/camerawork/camera_controller.h"
#include "game/framing/level_framer.h"
#include "game/framing/level_framing.h"
#include "game/towing/anchor.h"
#include "game/towing/target_car.h"
#include "game/towing/target_car_controller.h"
#include "game/towing/tow.h"
#include "game/towing/tow_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "support/towing_world.h"

namespace tl::testing {
namespace {

struct Screen {
  int width, height;
};
constexpr Screen kScreens[] = {{540, 960}, {1080, 2400}};

class Framing : public TowingWorld {
 protected:
  Framing() : TowingWorld(Services::MainScene, "", 1) {
    framer = World().FindFirstObjectOfType<LevelFramer>();
    cameras = CameraController::Instance();
    EXPECT_TRUE(framer && cameras);
    cameras->Frame(Vec3(0.0f));  // level 1 is framed already: back to where the scene put the cameras
    for (const VirtualCameras& row : cameras->virtualCameras) rest.push_back(row.camera->GetTransform().Position());
  }
  ~Framing() override { app::SetScreenSize(540, 960); }

  /// The shipped level template at `path` with its trucks moved to the x of `trucks` (hitch at z = 0, body
  /// down the screen, hook in front) and its cars to the x of `cars` at z = `carZ`.
  SceneObject& Level(const std::string& path, const std::vector<float>& trucks, const std::vector<float>& cars,
                     float carZ) {
    SceneObject& level = BuildLevel(path);
    const auto& tows = level.GetComponentInChildren<TowController>()->Tows();
    const auto& parked = level.GetComponentInChildren<TargetCarController>()->Cars();
    EXPECT_EQ(tows.size(), trucks.size()) << path;
    EXPECT_EQ(parked.size(), cars.size()) << path;
    for (size_t i = 0; i < std::min(tows.size(), trucks.size()); ++i) {
      tows[i]->GetTransform().SetPosition({trucks[i], 0.0f, 0.0f});
      tows[i]->Anchor()->GetTransform().SetPosition({trucks[i], 0.8f, 4.0f});
    }
    for (size_t i = 0; i < std::min(parked.size(), cars.size()); ++i)
      parked[i]->GetTransform().SetPosition({cars[i], 0.6f, carZ});
    return level;
  }

  /// Shapes the screen and runs a frame, in which the framer frames the running level anew for it.
  void Use(Screen screen) {
    app::SetScreenSize(screen.width, screen.height);
    Step();
  }

  /// Frames `level` and runs a frame, so that the main camera has cut to the framed view.
  void FrameOn(const SceneObject& level) {
    framer->Frame(level);
    Step();
  }

  /// How far outside the screen's clear part the furthest of `points` shows, pixels (0 or less: all inside).
  float Overshoot(const std::vector<Vec3>& points) const {
    const float width = static_cast<float>(app::ScreenWidth()), height = static_cast<float>(app::ScreenHeight());
    float worst = -kMaxFloat;
    for (const Vec3& p : points) {
      const Vec2 s = ScreenOf(p);
      worst = std::max({worst, framer->sideMargin * width - s.x, s.x - (1.0f - framer->sideMargin) * width,
                        framer->topMargin * height - s.y, s.y - (1.0f - framer->bottomMargin) * height});
    }
    return worst;
  }

  Vec3 Offset(size_t row) const { return cameras->virtualCameras[row].camera->GetTransform().Position() - rest[row]; }

  LevelFramer* framer = nullptr;
  CameraController* cameras = nullptr;
  std::vector<Vec3> rest;
};

TEST_F(Framing, ALevelThatShowsKeepsTheScenesView) {
  SceneObject& level = Level("levels/templates/level_02.json", {-2.0f, 2.0f}, {-2.0f, 2.0f}, 9.0f);
  for (const Screen screen : kScreens) {
    Use(screen);
    FrameOn(level);
    EXPECT_EQ(Offset(0), Vec3(0.0f)) << screen.width << " x " << screen.height;
    EXPECT_LE(Overshoot(LevelFramer::FramedPoints(level)), 0.0f);
  }
}

TEST_F(Framing, AWideLevelIsPulledBackUntilItShowsWholeAndEveryCameraMovesWithIt) {
  const std::vector<float> wide{-7.5f, -2.5f, 2.5f, 7.5f};
  SceneObject& level = Level("levels/templates/level_20.json", wide, wide, 15.0f);
  const std::vector<Vec3> points = LevelFramer::FramedPoints(level);
  for (const Screen screen : kScreens) {
    Use(screen);
    cameras->Frame(Vec3(0.0f));
    Step();
    EXPECT_GT(Overshoot(points), 20.0f) << "the fixture does not show from the scene's view";
    FrameOn(level);
    EXPECT_LE(Overshoot(points), 0.01f) << screen.width << " x " << screen.height;
    EXPECT_GT(Overshoot(points), -2.0f) << "it is pulled back no further than it needs";
    const Vec3 look = cameras->virtualCameras[0].camera->GetTransform().Forward();
    EXPECT_LT(Dot(Offset(0), look), -0.5f) << "the camera moved back along its view";
    EXPECT_LT(Distance(Camera::Main()->GetTransform().Position(), rest[0] + Offset(0)), 1e-4f);
    for (size_t row = 1; row < rest.size(); ++row) EXPECT_LT(Distance(Offset(row), Offset(0)), 1e-4f) << "row " << row;
  }
}

TEST_F(Framing, ALevelsOwnBoxIsCentredAndFittedInstead) {
  SceneObject& level = Level("levels/templates/level_02.json", {-1.0f, 1.0f}, {-1.0f, 1.0f}, 6.0f);
  LevelFraming& own = level.AddComponent<LevelFraming>();
  own.centre = Vec3(1.0f, 0.0f, 4.0f);
  own.extent = Vec3(3.0f, 0.0f, 4.0f);  // smaller than the scene's view: the camera comes closer
  const auto corners = own.Corners();
  const std::vector<Vec3> box(corners.begin(), corners.end());
  for (const Screen screen : kScreens) {
    Use(screen);
    FrameOn(level);
    EXPECT_NEAR(Overshoot(box), 0.0f, 0.5f) << screen.width << " x " << screen.height << ": fitted to an edge";
    const Vec2 middle = ScreenOf(level.GetTransform().TransformPoint(own.centre));
    EXPECT_NEAR(middle.x, 0.5f * static_cast<float>(screen.width), 0.02f * static_cast<float>(screen.width));
    const Vec3 look = cameras->virtualCameras[0].camera->GetTransform().Forward();
    EXPECT_GT(Dot(Offset(0), look), 0.5f) << "the camera came closer";
  }
}

TEST_F(Framing, AShakeEndsWhereTheFramingPutTheCamera) {
  SceneObject& level = Level("levels/templates/level_02.json", {-7.5f, 7.5f}, {-7.5f, 7.5f}, 15.0f);
  FrameOn(level);
  const Vec3 framed = cameras->virtualCameras[0].camera->GetTransform().Position();
  ASSERT_GT(Distance(framed, rest[0]), 0.5f);
  cameras->Shake();
  Step(10);
  EXPECT_GT(Distance(cameras->virtualCameras[0].camera->GetTransform().Position(), framed), 1e-3f) << "it shakes";
  Advance(0.6);
  EXPECT_EQ(cameras->virtualCameras[0].camera->GetTransform().Position(), framed);
  EXPECT_LT(Distance(Camera::Main()->GetTransform().Position(), framed), 1e-4f);

  cameras->Shake();  // a new framing during a shake stops it: the camera stays framed
  Step(5);
  cameras->Frame(Vec3(0.0f));
  Step();
  EXPECT_EQ(cameras->virtualCameras[0].camera->GetTransform().Position(), rest[0]);
  Advance(0.6);
  EXPECT_EQ(cameras->virtualCameras[0].camera->GetTransform().Position(), rest[0]);
}

TEST_F(Framing, ALensWithNoViewLeavesTheCamerasWhereTheScenePutThem) {
  const std::vector<float> wide{-7.5f, -2.5f, 2.5f, 7.5f};
  SceneObject& level = Level("levels/templates/level_20.json", wide, wide, 15.0f);
  cameras->virtualCameras[0].camera->fieldOfView = 0.0f;
  FrameOn(level);
  EXPECT_EQ(Offset(0), Vec3(0.0f));
}

}  // namespace
}  // namespace tl::testing
