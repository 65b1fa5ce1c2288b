// Interface pieces copied from templates at run time (a coin of a burst, a marker over a car) keep the
// layout written in their file, whatever the canvas or panel they are copied under; and a copy placed over
// a screen point and flown and scaled there by tweens ends with its pivot on that point.
#include "platform/core/application.h"
#include "platform/data/data.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/screen_placement.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

void ExpectRect(const render::ScreenRect& rect, float x, float y, float width, float height, const std::string& what) {
  EXPECT_NEAR(rect.x, x, 1e-3f) << what;
  EXPECT_NEAR(rect.y, y, 1e-3f) << what;
  EXPECT_NEAR(rect.width, width, 1e-3f) << what;
  EXPECT_NEAR(rect.height, height, 1e-3f) << what;
}

class InterfaceTemplate : public DataTest {
 protected:
  InterfaceTemplate() {
    ui::RegisterUiTypes();
    app::SetScreenSize(540, 960);  // canvas scale 0.5
    // Pinned to its parent's top-right corner, 20 across and 30 down from it, with a frame stretched over it.
    Write("ui/coin.json", R"({"name": "Coin", "scale": [1.5, 1.5, 1],
      "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-20, -30],
               "sizeDelta": [64, 64]},
      "children": [{"name": "Frame", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [8, 8]}}]})");
    Write("scenes/hud.json", R"({"objects": [{"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "pivot": [0, 0],
                                              "sizeDelta": [0, 0]}}]}]})");
    EXPECT_TRUE(data::BuildScene(World(), "scenes/hud.json")) << LastError();
    coin = data::LoadTemplate("ui/coin.json");
    EXPECT_TRUE(coin) << LastError();
  }

  SceneObject& CopyUnder(const std::string& parent) {
    SceneObject* copy = coin->Instantiate(Find(parent));
    EXPECT_TRUE(copy);
    return *copy;
  }

  std::shared_ptr<const Template> coin;
};

TEST_F(InterfaceTemplate, CopiesKeepTheirLayoutUnderAnyParent) {
  // On the canvas (1080 × 1920 units): the pivot 10 × 15 pixels from the top-right corner, 64 units scaled
  // by 1.5 are 48 pixels; the frame is 4 units larger on every side, scaled with the coin: 3 pixels.
  SceneObject& onCanvas = CopyUnder("Canvas");
  ExpectRect(onCanvas.GetComponent<ui::RectTransform>()->ScreenRect(), 482, 15, 48, 48, "on the canvas");
  ExpectRect(onCanvas.Children()[0]->GetComponent<ui::RectTransform>()->ScreenRect(), 479, 12, 54, 54, "its frame");
  // In the panel over the bottom-left quarter: the same offsets from the panel's top-right corner.
  SceneObject& inPanel = CopyUnder("Panel");
  ExpectRect(inPanel.GetComponent<ui::RectTransform>()->ScreenRect(), 212, 495, 48, 48, "in the panel");
  // A second copy is laid out as the first: nothing of the first is shared or moved.
  SceneObject& again = CopyUnder("Canvas");
  ExpectRect(again.GetComponent<ui::RectTransform>()->ScreenRect(), 482, 15, 48, 48, "copied again");
  ExpectRect(onCanvas.GetComponent<ui::RectTransform>()->ScreenRect(), 482, 15, 48, 48, "the first copy");
}

TEST_F(InterfaceTemplate, ACopyFlownToAScreenPointEndsWithItsPivotThere) {
  auto& rect = *CopyUnder("Panel").GetComponent<ui::RectTransform>();
  const Vec3 point(400, 120, 8);  // as the camera gives a world point: pixels, y down, in front
  const std::optional<Vec2> there = ui::AnchoredPositionAt(rect, point);
  ASSERT_TRUE(there);
  tween::AnchorPos(rect, *there, 2000.0f).SetSpeedBased().SetId("Coins");
  tween::LocalScale(rect.Object(), Vec3(0.5f, 0.5f, 1), 0.4f).SetId("Coins");
  Advance(1.0);
  const Vec2 pivot = ui::PivotOnScreen(rect);
  EXPECT_NEAR(pivot.x, 400.0f, 1e-3f);
  EXPECT_NEAR(pivot.y, 120.0f, 1e-3f);
  EXPECT_NEAR(rect.ScreenRect().width, 16.0f, 1e-3f) << "64 units at half size on a half-scale canvas";
  EXPECT_EQ(tween::Kill("Coins"), 0) << "both ended";
}

}  // namespace
}  // namespace tl::testing
