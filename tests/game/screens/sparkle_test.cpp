// The flash under a star's fill: it plays each time its object is shown.
#include "game/screens/sparkle.h"
#include "platform/ui/image.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// Plays a Sparkle to its end, then hides and shows its object, checking scale and alpha at both
// ends of the animation.
class SparkleTest : public testing::HeadlessTest {};

TEST_F(SparkleTest, GrowsAndFadesEachTimeItIsShown) {
  frameStep = 0.05;
  SceneObject& flash = World().CreateObject("flash");
  ui::Image& image = flash.AddComponent<ui::Image>();
  Sparkle& sparkle = flash.AddComponent<Sparkle>();
  Step();
  EXPECT_LT(flash.GetTransform().LocalScale().x, sparkle.toScale);
  Advance(sparkle.seconds + 0.1);
  EXPECT_FLOAT_EQ(flash.GetTransform().LocalScale().x, sparkle.toScale);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f) << "gone when it has grown";

  // No frame runs between these calls and the checks, so the return to the starting scale and full
  // alpha has to happen within SetActive itself.
  flash.SetActive(false);
  flash.SetActive(true);
  EXPECT_FLOAT_EQ(flash.GetTransform().LocalScale().x, sparkle.fromScale) << "shown again, it starts again";
  EXPECT_FLOAT_EQ(image.color.a, 1.0f);
}

}  // namespace
}  // namespace tl::game
