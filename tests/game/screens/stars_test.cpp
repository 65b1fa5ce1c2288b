// The star row: outlines, then pops one after another with an overshooting scale.
#include "game/screens/star.h"
#include "game/screens/star_controller.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_fixture.h"

namespace tl::game {
namespace {

// Builds a row of three stars and checks when each fill appears and how its scale moves. The tests
// call SetStars or ResetStars, let time pass in frames of 0.05 s, then read the fills, outlines
// and scales back.
class StarsTest : public testing::HeadlessTest {
 protected:
  StarsTest() {
    frameStep = 0.05;
    row = &World().CreateObject("row").AddComponent<StarController>();
    row->_animationDuration = 0.5f;
    for (int i = 0; i < 3; ++i) {
      SceneObject& o = World().CreateObject("star", &row->Object());
      Star& star = o.AddComponent<Star>();
      star._fill = &World().CreateObject("fill", &o);
      star._outline = &World().CreateObject("outline", &o);
      row->_stars.push_back(&star);
    }
    // Hides the freshly created fills and outlines, so each test starts from an empty row.
    row->ResetStars();
  }
  bool Filled(int i) const { return row->_stars[static_cast<size_t>(i)]->_fill->ActiveSelf(); }
  bool Outlined(int i) const { return row->_stars[static_cast<size_t>(i)]->_outline->ActiveSelf(); }
  float Scale(int i) const { return row->_stars[static_cast<size_t>(i)]->GetTransform().LocalScale().x; }
  StarController* row = nullptr;
};

// With an animation of 0.5 s, star i appears at 0.5 * (i + 1) s: 0.5, 1.0 and 1.5 s, and the last
// one settles at 2.0 s.
TEST_F(StarsTest, EachStarPopsWhenThePreviousOneEnds) {
  row->SetStars(3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Outlined(i));
  EXPECT_FALSE(Filled(0));
  Advance(0.5);
  EXPECT_TRUE(Filled(0));
  EXPECT_FALSE(Filled(1));
  EXPECT_FLOAT_EQ(Scale(0), 0.0f) << "each pop starts from nothing";
  Advance(0.4);  // 0.9 s: the first pop is past its overshoot
  EXPECT_GT(Scale(0), 1.0f);
  Advance(0.1);
  EXPECT_TRUE(Filled(1));
  Advance(0.5);
  EXPECT_TRUE(Filled(2));
  Advance(0.5);  // 2.0 s: all settled
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Scale(i), 1.0f);
}

TEST_F(StarsTest, NoneOrANegativeCountOnlyOutlinesAndResetHidesBoth) {
  row->SetStars(-2);
  Advance(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Outlined(i));
    EXPECT_FALSE(Filled(i));
  }
  row->SetStars(99);  // more than the row: the whole row fills, nothing breaks
  Advance(2);
  EXPECT_TRUE(Filled(2));
  row->ResetStars();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Outlined(i) || Filled(i));
}

// ResetStars does not cancel a pop already under way: the reset comes at 0.2 s, the pop is due at
// 0.5 s, and the check at 0.6 s finds the fill shown.
TEST_F(StarsTest, APopStillWaitingWhenTheRowIsResetShowsItsFillAfterwards) {
  row->SetStars(1);
  Advance(0.2);
  row->ResetStars();
  Advance(0.4);
  EXPECT_TRUE(Filled(0));
}

}  // namespace
}  // namespace tl::game
