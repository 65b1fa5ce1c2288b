// Screen points (pixels, y down) to anchored positions (canvas units, y up) and back, on phones of two sizes.
#include "platform/core/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_placement.h"
#include "support/headless_fixture.h"

namespace tl::ui {
namespace {

// The screen size is in pixels; anchor is a fraction of the parent's rectangle and pivot a
// fraction of the marker's own, both with y up.
struct PlacementCase {
  int width;
  int height;
  Vec2 anchor;
  Vec2 pivot;
};

class ScreenPlacement : public testing::HeadlessTest, public ::testing::WithParamInterface<PlacementCase> {};

// A round trip: each screen point becomes an anchored position, the marker is moved there, and its
// pivot is projected back to pixels. It passes only if both directions agree on the canvas scale,
// the flipped y and the parent's scale.
TEST_P(ScreenPlacement, EachCornerAndTheCentreTakesThePivotThereAndBack) {
  const PlacementCase& c = GetParam();
  app::SetScreenSize(c.width, c.height);
  SceneObject& canvas = World().CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  // A scaled parent between: its scale moves the anchors, not the anchored offset.
  SceneObject& panel = World().CreateObject("panel", &canvas);
  auto& panelRect = panel.AddComponent<RectTransform>();
  // Anchors at opposite corners with no size delta make the panel's rectangle as large as the
  // canvas, before its own scale.
  panelRect.anchorMin = {0, 0};
  panelRect.anchorMax = {1, 1};
  panelRect.sizeDelta = {0, 0};
  panel.GetTransform().SetLocalScale({0.8f, 0.8f, 1});
  auto& marker = World().CreateObject("marker", &panel).AddComponent<RectTransform>();
  // Equal anchors make a point, so the marker's size is its size delta alone, whatever the panel's
  // size.
  marker.anchorMin = marker.anchorMax = c.anchor;
  marker.pivot = c.pivot;
  marker.sizeDelta = {120, 80};
  // Scaling happens about the pivot, so the marker's own scale must not shift the result.
  marker.GetTransform().SetLocalScale({1.5f, 1.5f, 1});

  const float w = static_cast<float>(c.width);
  const float h = static_cast<float>(c.height);
  // The third component is the depth in front of the camera; it has to be positive for a position
  // to exist.
  for (const Vec2 point : {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h), Vec2(w / 2, h / 2)}) {
    const std::optional<Vec2> anchored = AnchoredPositionAt(marker, Vec3(point, 12.0f));
    ASSERT_TRUE(anchored);
    marker.anchoredPosition = *anchored;
    const Vec2 back = PivotOnScreen(marker);
    // Near a coordinate of 1920 neighbouring floats are about 0.0001 apart, so a thousandth of a
    // pixel leaves room for rounding.
    EXPECT_NEAR(back.x, point.x, 1e-3f) << point.x << ", " << point.y;
    EXPECT_NEAR(back.y, point.y, 1e-3f) << point.x << ", " << point.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenPlacement,
                         ::testing::Values(PlacementCase{540, 960, {0.5f, 0.5f}, {0.5f, 0.5f}},
                                           PlacementCase{1080, 1920, {0.5f, 0.5f}, {0.5f, 0.5f}},
                                           PlacementCase{540, 960, {0, 1}, {0, 1}},
                                           PlacementCase{1080, 1920, {1, 0}, {0.25f, 0.75f}}));

class ScreenPlacementTest : public testing::HeadlessTest {};

TEST_F(ScreenPlacementTest, KnownPointsAndAPointBehindTheCamera) {
  app::SetScreenSize(540, 960);  // canvas scale 0.5: a pixel is two canvas units
  SceneObject& canvas = World().CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  auto& marker = World().CreateObject("marker", &canvas).AddComponent<RectTransform>();
  // An empty optional never equals a value, so this also checks that a position was found.
  EXPECT_EQ(AnchoredPositionAt(marker, {270, 480, 5}), Vec2(0, 0)) << "the centre is the centred anchors' point";
  // From the centre, (0 - 270) * 2 = -540 across and (480 - 0) * 2 = 960 up.
  EXPECT_EQ(AnchoredPositionAt(marker, {0, 0, 5}), Vec2(-540, 960)) << "top-left: left and up, y turned";
  EXPECT_FALSE(AnchoredPositionAt(marker, {270, 480, -3}));
  // Zero depth is refused like a negative one.
  EXPECT_FALSE(AnchoredPositionAt(marker, {270, 480, 0}));
  // Under a panel scaled to nothing no anchored position moves the pivot.
  SceneObject& panel = World().CreateObject("panel", &canvas);
  panel.AddComponent<RectTransform>();
  // A zero scale has no inverse, so the screen point cannot be carried back into the panel's
  // space.
  panel.GetTransform().SetLocalScale({0, 0, 1});
  auto& hidden = World().CreateObject("hidden", &panel).AddComponent<RectTransform>();
  EXPECT_FALSE(AnchoredPositionAt(hidden, {270, 480, 5}));
}

}  // namespace
}  // namespace tl::ui
