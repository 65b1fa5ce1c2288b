// The coin burst: the money is credited once when the burst starts, the coins drift out, fly to the badge
// and make it bounce, and the badge counts up as they land.
#include <memory>

#include "game/feedback/money_particle_controller.h"
#include "game/feedback/vorlan.h"
#include "platform/camera/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_placement.h"
#include "support/code_template.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

// Sets up a camera, a canvas with a badge in one corner and a coin burst on that canvas, then
// follows bursts from payment to landing. The payment reaches the game record at once, while
// MoneyInFlight holds the part the badge does not show yet. A listener on onMoneyShown stores that
// remainder in `shown` at each landing, which gives the tests both the number and the order of
// landings. Coins are recognised as children of the canvas other than the badge, so another child
// added to the canvas would be counted as a coin.
class MoneyBurstTest : public testing::GameTest {
 protected:
  MoneyBurstTest() {
    game = &MakeController([](GameController& g) { g.autoStart = false; });
    SceneObject& eye = World().BeginBuild("camera");
    eye.GetTransform().SetPosition({0, 10, -10});
    eye.GetTransform().SetEuler({45, 0, 0});
    eye.AddComponent<Camera>();
    World().EndBuild(eye);

    SceneObject& root = World().BeginBuild("canvas");
    canvas = &root.AddComponent<ui::Canvas>();
    SceneObject& holder = World().CreateObject("badge", &root);
    badge = &holder.AddComponent<ui::RectTransform>();
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    badge->anchoredPosition = {-40, -76};
    badge->sizeDelta = {250, 104};
    burst = &root.AddComponent<MoneyParticleController>();
    burst->canvas = canvas;
    burst->moneyHolderTransform = &holder;
    burst->moneyHolderParent = &holder;
    burst->moneyPrefab = testing::MakeTemplate<ui::RectTransform>("Coin", [](SceneObject& coin) {
      coin.AddComponent<ui::RectTransform>().sizeDelta = {80, 80};
      coin.AddComponent<ui::Image>();
    });
    World().EndBuild(root);
    Step();
    burst->onMoneyShown.AddListener(canvas, "count", [this] { shown.push_back(burst->MoneyInFlight()); });
  }

  std::vector<ui::RectTransform*> Coins() const {
    std::vector<ui::RectTransform*> coins;
    // A coin whose destruction has been requested can still be in the child list, so it is left
    // out of the result.
    for (SceneObject* child : canvas->Object().Children())
      if (child != &badge->Object() && !child->DestroyRequested()) coins.push_back(child->GetComponent<ui::RectTransform>());
    return coins;
  }
  std::int32_t Money() const { return game->GetGameData()->money; }

  GameController* game = nullptr;
  ui::Canvas* canvas = nullptr;
  ui::RectTransform* badge = nullptr;
  MoneyParticleController* burst = nullptr;
  /// The money still in flight each time the badge was told to show the balance.
  std::vector<std::int64_t> shown;
};

TEST_F(MoneyBurstTest, PaysOnceAtTheStartAndTheBadgeCountsUpAsTheCoinsLand) {
  burst->minDesiredLength = 50;
  burst->maxDesiredLength = 300;
  SceneObject& car = World().CreateObject("car");
  burst->BurstMoneyOnObject(&car, 52);
  EXPECT_EQ(Money(), 52) << "credited when the burst starts";
  EXPECT_EQ(burst->MoneyInFlight(), 52) << "but not shown yet";
  ASSERT_EQ(Coins().size(), 5u);
  for (ui::RectTransform* coin : Coins()) {
    const float s = coin->Object().GetTransform().LocalScale().x;
    EXPECT_TRUE(s >= burst->scaleMin && s <= burst->scaleMax) << s;
  }

  // The longest drift takes 300 / 4 = 75 s and the flight about one more, so 120 s leaves a wide
  // margin.
  Advance(120.0);  // the slowest drift (300 units at 4 a second) and the flight
  EXPECT_TRUE(Coins().empty());
  EXPECT_EQ(Money(), 52) << "landing pays nothing more";
  ASSERT_EQ(shown.size(), 5u) << "one bounce per coin";
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]);
  // 52 does not divide evenly by 5: five shares of 10 would leave 2 in flight for good. Ending at
  // 0 shows that the remainder is handed out too.
  EXPECT_EQ(shown.back(), 0);
  // The scale must be back at exactly 1, or bounces that follow one another would slowly change
  // the size of the badge.
  EXPECT_EQ(badge->Object().GetTransform().LocalScale(), Vec3(1.0f));
}

TEST_F(MoneyBurstTest, EveryBurstPaysWhateverItsCoinCount) {
  struct Row {
    std::int32_t coins;
    std::int32_t amount;
    size_t made;
  };
  // A count of 0 or below makes no coin but still pays, and with nothing in flight the badge can
  // show the money at once. A negative amount travels like a positive one: -9 on three coins takes
  // the balance from 100 to 91.
  for (const Row& row : {Row{0, 30, 0}, Row{-2, 30, 0}, Row{1, 30, 1}, Row{4, 30, 4}, Row{3, -9, 3}}) {
    SCOPED_TRACE(row.coins);
    game->GetGameData()->money = 100;
    shown.clear();
    burst->burstCount = row.coins;
    burst->BurstMoneyOnObject(&burst->Object(), row.amount);
    EXPECT_EQ(Money(), 100 + row.amount);
    EXPECT_EQ(Coins().size(), row.made);
    EXPECT_EQ(burst->MoneyInFlight(), row.made ? row.amount : 0);
    // The burst has no drift by default and the flight lasts one second, so the coins have landed
    // by now.
    Advance(2.0);
    EXPECT_EQ(shown.size(), row.made);
    EXPECT_EQ(burst->MoneyInFlight(), 0);
    EXPECT_EQ(Money(), 100 + row.amount);
  }
  burst->BurstTest();
  // The last row left 91 in the record, so the total is now 143.
  EXPECT_EQ(Money(), 100 - 9 + 52) << "the designers' test burst pays 52";
}

TEST_F(MoneyBurstTest, CoinsTornDownOnTheWayStillLeaveThePaymentAndShowNothing) {
  burst->BurstMoneyOnObject(&burst->Object(), 52);
  // About halfway through the one-second flight.
  Advance(0.5);
  for (ui::RectTransform* coin : Coins()) World().Destroy(coin->Object());
  Step();
  // The shares of destroyed coins must leave the amount in flight although no landing was
  // announced; otherwise the badge would go on showing too little.
  EXPECT_EQ(burst->MoneyInFlight(), 0) << "the badge shows the whole balance";
  Advance(2.0);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Money(), 52);
}

TEST_F(MoneyBurstTest, CoinsStartAtTheObjectsScreenPointOrOnTheBadgesSideWhenItIsBehindTheCamera) {
  const Vec2 badgePoint = ui::PivotOnScreen(*badge);
  const Vec2 centre(app::ScreenWidth() / 2.0f, app::ScreenHeight() / 2.0f);
  struct Row {
    const char* name;
    Vec3 position;
    Vec2 expected;
  };
  const Vec3 ahead(2, 0, 3);
  const Vec3 projected = Camera::Main()->WorldToScreenPoint(ahead);
  // The source at z = -20 lies behind the camera at z = -10 and has no usable screen point, so its
  // coin is expected halfway between the screen centre and the badge.
  for (const Row& row : {Row{"ahead", ahead, {projected.x, projected.y}},
                         Row{"behind", {0, 10, -20}, (centre + badgePoint) / 2.0f}}) {
    SCOPED_TRACE(row.name);
    SceneObject& source = World().CreateObject(row.name);
    source.GetTransform().SetPosition(row.position);
    burst->burstCount = 1;
    burst->BurstMoneyOnObject(&source, 1);
    ASSERT_EQ(Coins().size(), 1u);
    const Vec2 start = ui::PivotOnScreen(*Coins().front());
    EXPECT_NEAR(start.x, row.expected.x, 0.5f);
    EXPECT_NEAR(start.y, row.expected.y, 0.5f);
    // Lets the coin land before the next row, which expects to find exactly one.
    Advance(1.2);
  }
}

TEST_F(MoneyBurstTest, WithoutDriftTheCoinsFlyStraightToWhereTheBadgeWasWhenTheySetOff) {
  const Vec2 target = ui::PivotOnScreen(*badge);
  burst->BurstMoneyOnObject(&burst->Object(), 5);
  Step(2);  // the empty drift ends and the flight begins
  // Moved after the flight has begun: the coin must still arrive at the place stored in `target`
  // above.
  badge->anchoredPosition = {-600, -900};
  // The reference turns empty when the coin is destroyed, which ends the loop below; `last` and
  // `landed` then hold the final frame in which the coin existed. The limit of 3 s ends the loop
  // if the coin does not land.
  Ref<ui::RectTransform> coin(Coins().front());
  Vec2 last{0.0f};
  double landed = 0;
  while (coin && World().Time() < 3.0) {
    last = ui::PivotOnScreen(*coin);
    landed = World().Time();
    Step();
  }
  EXPECT_NEAR(landed, 1.0 + 2 * frameStep, 2 * frameStep) << "a one-second flight right after the empty drift";
  EXPECT_NEAR(last.x, target.x, 1.0f);
  EXPECT_NEAR(last.y, target.y, 1.0f);
}

TEST_F(MoneyBurstTest, ClosestTransformIsTheNearestAndTheEarliestOfATie) {
  auto at = [&](const char* name, Vec3 p) {
    SceneObject& o = World().CreateObject(name);
    o.GetTransform().SetPosition(p);
    return &o;
  };
  SceneObject* origin = at("origin", {0, 0, 0});
  SceneObject* east = at("east", {3, 0, 0});
  SceneObject* west = at("west", {-3, 0, 0});
  SceneObject* near = at("near", {0, 0, 2});
  // At distance 1 this was the nearest object of them all, so the row with `gone` and `east` gives
  // `east` just because the released entry is skipped.
  const Ref<SceneObject> gone(at("gone", {0, 1, 0}));
  World().Destroy(*gone);
  Step();
  struct Row {
    std::vector<Ref<SceneObject>> list;
    SceneObject* expected;
  };
  // `east` and `west` are both 3 away from the origin, so whichever comes first in the list wins;
  // an empty list gives null.
  for (const Row& row : {Row{{}, nullptr}, Row{{east, west}, east}, Row{{west, east}, west},
                         Row{{east, near, west}, near}, Row{{gone, east}, east}})
    EXPECT_EQ(Vorlan::GetClosestTransform(row.list, origin), row.expected);
  EXPECT_EQ(Vorlan::GetClosestTransform({east}, nullptr), nullptr);
}

}  // namespace
}  // namespace tl::game
