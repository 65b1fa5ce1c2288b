// Upgrades: the widget at each tier and money, purchases (spent, raised, saved), the dividers on the bar,
// the events the controller relays, the menu slide and the tier tables refused at load.
#include <limits>
#include <typeindex>

#include "game/flow/level_controller.h"
#include "game/flow/register_flow_types.h"
#include "game/upgrades/register_upgrade_types.h"
#include "game/upgrades/upgrade_controller.h"
#include "game/upgrades/upgrade_kinds.h"
#include "game/upgrades/upgrade_ui.h"
#include "platform/core/application.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text.h"
#include "support/code_template.h"
#include "support/field_values.h"
#include "support/game_test_fixture.h"

namespace tl::game {
namespace {

using testing::ComponentRef;
using testing::Number;

/// Sets a designer field through its registration, as the scene loader does; the error when it refuses.
std::string SetField(Component& component, const std::string& name, const FieldValue& value) {
  const TypeInfo* type = Registry::Of(component);
  std::string error;
  // The type is tested first, as a component without a registration has no fields to look up. An
  // unknown name comes back as an error text, so a misspelt field fails the caller's comparison
  // with an empty string.
  if (!type || !type->FindField(name)) return "no field " + name;
  // The setter works on the address that componentSelf gives for the component and reports a
  // refusal through the error text, which stays empty on success.
  type->FindField(name)->set(type->componentSelf(component), value, error);
  return error;
}

// Builds the table in the form scene data has. Values rise by 0.25 a tier from 1.0, so the tier at
// index 2 is worth 1.5.
FieldValue Tiers(const std::vector<std::int32_t>& prices) {
  std::vector<FieldValue> tiers;
  for (size_t i = 0; i < prices.size(); ++i)
    tiers.push_back(testing::Object({{"Price", Number(prices[i])}, {"Value", Number(1.0 + 0.25 * double(i))}}));
  return testing::Array(std::move(tiers));
}

// Sets up a game controller, a level controller and an upgrade controller that start nothing by
// themselves, so money, purchases and level loads happen only when a test causes them. MakeWidget
// then adds upgrade widgets to the same world, and they share the one saved game data.
class UpgradeTest : public testing::GameTest {
 protected:
  UpgradeTest() {
    ui::RegisterUiTypes();
    RegisterFlowTypes();
    RegisterUpgradeTypes();
    game = &MakeController([](GameController& g) { g.autoStart = false; });
    SceneObject& services = World().BeginBuild("services");
    levels = &services.AddComponent<LevelController>();
    // Set before the build ends, so no level is loaded and the tests raise the loaded event
    // themselves.
    levels->autoLoad = false;
    upgrades = &services.AddComponent<UpgradeController>();
    World().EndBuild(services);
    Step();
  }

  // Plain pointers into objects the world owns; they are no longer valid once the widget's root
  // has been destroyed and a step has run.
  struct Widget {
    ExampleUpgrade* upgrade = nullptr;
    ui::Text* buy = nullptr;
    ui::Text* price = nullptr;
    ui::Button* button = nullptr;
    ui::Image* bar = nullptr;

    // Puts the whole display into one string: price, label, whether the button can be pressed, and
    // the fill cut to four characters, so 0.500000 reads 0.50. At the last tier the price is
    // empty, which leaves the leading space in " MAX off 1.00".
    std::string Shown() const {
      return price->text + " " + buy->text + (button->interactable ? " on " : " off ") +
             std::to_string(bar->fillAmount).substr(0, 4);
    }
  };

  /// An ExampleUpgrade widget with tiers at `prices`, on a 600-unit bar, after its first frame.
  Widget MakeWidget(const std::vector<std::int32_t>& prices) {
    SceneObject& root = World().BeginBuild("upgrade");
    Widget w;
    w.upgrade = &root.AddComponent<ExampleUpgrade>();
    // The designer fields go through their setters while the root is still being built, so the
    // table and references are in place before the first frame reads them.
    EXPECT_EQ(SetField(*w.upgrade, "Tiers", Tiers(prices)), "");
    auto& widgets = root.AddComponent<UpgradeUI>();
    w.buy = &World().CreateObject("buy", &root).AddComponent<ui::Text>();
    w.price = &World().CreateObject("price", &root).AddComponent<ui::Text>();
    SceneObject& buttonObject = World().CreateObject("button", &root);
    buttonObject.AddComponent<ui::Image>();
    w.button = &buttonObject.AddComponent<ui::Button>();
    SceneObject& barObject = World().CreateObject("bar", &root);
    // The width of 600 is what the divider positions are worked out from.
    barObject.AddComponent<ui::RectTransform>().sizeDelta = {600, 40};
    w.bar = &barObject.AddComponent<ui::Image>();
    EXPECT_EQ(SetField(widgets, "_buyText", ComponentRef(*w.buy)), "");
    EXPECT_EQ(SetField(widgets, "_moneyText", ComponentRef(*w.price)), "");
    EXPECT_EQ(SetField(widgets, "_buyButton", ComponentRef(*w.button)), "");
    EXPECT_EQ(SetField(widgets, "_fillBar", ComponentRef(*w.bar)), "");
    FieldValue brace;
    brace.kind = FieldValue::Kind::TemplateRef;
    brace.source = std::make_shared<testing::CodeTemplate>("Brace", [](SceneObject& o) {
      auto& rect = o.AddComponent<ui::RectTransform>();
      // The x of -7 is a marker: it must be replaced when a divider is placed, while the y of 3
      // and the size must survive.
      rect.anchoredPosition = {-7, 3};
      rect.sizeDelta = {6, 50};
    });
    EXPECT_EQ(SetField(widgets, "_brace", brace), "");
    World().EndBuild(root);
    Step();
    return w;
  }
  std::int32_t Money() const { return game->GetGameData()->money; }

  GameController* game = nullptr;
  LevelController* levels = nullptr;
  UpgradeController* upgrades = nullptr;
};

TEST_F(UpgradeTest, TheWidgetFollowsTierAndMoneyThroughEachPurchase) {
  game->GetGameData()->money = 120;
  Widget w = MakeWidget({0, 100, 250});
  EXPECT_EQ(game->GetGameData()->UpgradeData.Find("ExampleUpgrade"), 0) << "the first look gives it its entry";
  // The price shown is that of the next tier, not the current one, and the bar is filled by tier
  // index over last index, here 0 of 2.
  EXPECT_EQ(w.Shown(), "$100 BUY on 0.00");

  int raised = 0;
  // The event carries no arguments; a listener asks the controller which upgrade it is about, so
  // both answers are checked inside the callback, while the event is being raised.
  upgrades->OnUpgrade.AddListener(upgrades, "count", [&] {
    ++raised;
    EXPECT_EQ(upgrades->UpgradeObject(), &w.upgrade->Object());
    EXPECT_EQ(upgrades->UpgradeType(), std::type_index(typeid(ExampleUpgrade)));
  });
  w.button->onClick.Raise();
  EXPECT_EQ(w.upgrade->CurrentTierIndex(), 1);
  EXPECT_EQ(Money(), 20);
  // 120 less 100 leaves 20, short of the 250 for the next tier; tier 1 of a last index of 2 fills
  // half the bar.
  EXPECT_EQ(w.Shown(), "$250 NEED off 0.50");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Saved().money, 20) << "a purchase is saved at once";
  EXPECT_EQ(Saved().UpgradeData.Find("ExampleUpgrade"), 1);

  // Raising the event directly reaches the purchase even though the button is off, so the purchase
  // itself has to check the money.
  w.button->onClick.Raise();
  EXPECT_EQ(w.upgrade->CurrentTierIndex(), 1) << "not affordable: nothing happens";
  EXPECT_EQ(raised, 1);

  // 20 plus 230 is exactly the price, so having just enough counts as affordable. No step runs in
  // between: the widget has to react to the change of money itself.
  game->AddMoney(230);
  EXPECT_EQ(w.Shown(), "$250 BUY on 0.50") << "money from elsewhere turns NEED into BUY";
  w.button->onClick.Raise();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(w.Shown(), " MAX off 1.00");
  EXPECT_FLOAT_EQ(w.upgrade->CurrentTier().Value, 1.5f);
  game->AddMoney(1000);
  w.button->onClick.Raise();
  EXPECT_EQ(Money(), 1000) << "nothing to buy past the last tier";
}

TEST_F(UpgradeTest, AStoredTierOutsideTheTableCountsAsItsNearestEnd) {
  struct Row {
    std::int32_t stored;
    std::int32_t index;
    const char* shown;
    std::int32_t afterPurchase;
  };
  // A stored 7 counts as index 2 and stays stored as 7, because nothing is sold at the end of the
  // table. A stored -4 counts as 0, and the purchase stores 1, not -3. The largest integer shows
  // that looking for a next tier must not add one to the raw stored value, which would overflow.
  for (const Row& row : {Row{7, 2, " MAX off 1.00", 7}, Row{-4, 0, "$100 BUY on 0.00", 1},
                         Row{std::numeric_limits<std::int32_t>::max(), 2, " MAX off 1.00", std::numeric_limits<std::int32_t>::max()}}) {
    SCOPED_TRACE(row.stored);
    // Set anew for each row, as the middle one spends 100; 500 covers any price here, so money
    // never decides the outcome.
    game->GetGameData()->money = 500;
    game->GetGameData()->UpgradeData.Set("ExampleUpgrade", row.stored);
    Widget w = MakeWidget({0, 100, 250});
    EXPECT_EQ(w.upgrade->CurrentTierIndex(), row.index);
    EXPECT_EQ(w.upgrade->CurrentTier().Price, row.index == 0 ? 0 : 250);
    EXPECT_EQ(w.Shown(), row.shown);
    w.button->onClick.Raise();
    EXPECT_EQ(game->GetGameData()->UpgradeData.Find("ExampleUpgrade"), row.afterPurchase);
    // The old widget goes before the next row stores another tier under the same name.
    World().Destroy(w.upgrade->Object());
    Step();
  }
}

TEST_F(UpgradeTest, DividersSplitTheBarIntoOneSegmentPerTier) {
  struct Row {
    std::vector<std::int32_t> prices;
    std::vector<float> at;
  };
  // Segments stand for the steps between tiers, so a table of n tiers has n - 1 segments and n - 2
  // dividers. Five tiers on 600 units give steps of 150 and dividers at 150, 300 and 450; two
  // tiers need none.
  for (const Row& row : {Row{{0, 10}, {}}, Row{{0, 10, 20}, {300}}, Row{{0, 10, 20, 30, 40}, {150, 300, 450}}}) {
    SCOPED_TRACE(row.prices.size());
    Widget w = MakeWidget(row.prices);
    std::vector<float> at;
    for (SceneObject* child : w.bar->Object().Children()) {
      const auto* rect = child->GetComponent<ui::RectTransform>();
      at.push_back(rect->anchoredPosition.x);
      EXPECT_EQ(rect->anchoredPosition.y, 3) << "the template's own height kept";
      EXPECT_EQ(rect->sizeDelta, Vec2(6, 50));
    }
    // The whole list is compared, which fixes the number of dividers and their left-to-right order
    // as well as their places.
    EXPECT_EQ(at, row.at);
    World().Destroy(w.upgrade->Object());
    Step();
  }
}

TEST_F(UpgradeTest, TierTablesTheWidgetCannotShowAreRefused) {
  SceneObject& root = World().CreateObject("bad");
  auto& upgrade = root.AddComponent<ExampleUpgrade>();
  const TypeInfo& type = *Registry::Of(upgrade);
  struct Row {
    std::vector<std::int32_t> prices;
    const char* error;
  };
  // Two tiers are the least, since one leaves nothing to buy. A price of zero is accepted and only
  // a negative one refused; the message counts tiers from zero, so the third entry is tier 2.
  for (const Row& row : {Row{{0, 50}, ""}, Row{{0}, "an upgrade needs at least two tiers, got 1"},
                         Row{{}, "an upgrade needs at least two tiers, got 0"},
                         Row{{0, 50, -5}, "tier 2 has a negative price"}}) {
    // The setter takes a bad table without complaint; the refusal comes from the type's check
    // afterwards. Setting replaces the earlier table, so one component serves for all rows.
    ASSERT_EQ(SetField(upgrade, "Tiers", Tiers(row.prices)), "");
    std::string error;
    const bool accepted = type.check(upgrade, error);
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(accepted, error.empty());
  }
  EXPECT_TRUE(type.FindField("Tiers")->required) << "a missing table is refused too";
}

TEST_F(UpgradeTest, EveryLevelLoadAnnouncesEachUpgradeOnce) {
  // Both widgets have the same upgrade type and so share one stored tier, yet each must be
  // announced under its own object.
  Widget first = MakeWidget({0, 10});
  Widget second = MakeWidget({0, 10});
  std::vector<SceneObject*> heard;
  upgrades->OnUpgradeInitialization.AddListener(upgrades, "record", [&] {
    heard.push_back(upgrades->UpgradeObject());
    EXPECT_EQ(upgrades->UpgradeType(), std::type_index(typeid(ExampleUpgrade)));
  });
  levels->onLevelLoaded.Raise();
  levels->onLevelLoaded.Raise();
  // Each load gives the widgets in the order they were made, and the second load repeats them.
  EXPECT_EQ(heard, (std::vector<SceneObject*>{&first.upgrade->Object(), &second.upgrade->Object(),
                                              &first.upgrade->Object(), &second.upgrade->Object()}));
}

TEST_F(UpgradeTest, TheMenuSlideReversesFromWhereItIsAtTheSameSpeed) {
  SceneObject& menuObject = World().CreateObject("menu");
  auto& menu = menuObject.AddComponent<ui::RectTransform>();
  // Starts at the closed position, so the first slide covers the full 1000 units.
  menu.anchoredPosition.y = -1000;
  ASSERT_EQ(SetField(*upgrades, "_upgradeMenu", ComponentRef(menu)), "");
  ASSERT_EQ(SetField(*upgrades, "_openPosition", Number(0)), "");
  ASSERT_EQ(SetField(*upgrades, "_closePosition", Number(-1000)), "");
  ASSERT_EQ(SetField(*upgrades, "_animationSpeed", Number(2000)), "");
  frameStep = 0.05;
  upgrades->OpenUpgradeMenu();
  // The slide takes 1000 / 2000 = 0.5 s; the extra frame keeps rounding in the summed steps from
  // leaving it short of the end.
  Advance(0.5 + frameStep);
  EXPECT_FLOAT_EQ(menu.anchoredPosition.y, 0.0f) << "1000 units at 2000 a second, linear";
  upgrades->CloseUpgradeMenu();
  Advance(0.2);
  // 0.2 s at 2000 a second is 400 units down from zero, with the closing slide still running when
  // the menu is opened again.
  EXPECT_NEAR(menu.anchoredPosition.y, -400.0f, 1.0f);
  upgrades->OpenUpgradeMenu();
  Advance(0.1);
  // 0.1 s brings it 200 units up from -400. A slide with a fixed time of 0.5 s would have moved
  // only 80, to -320, so the time must come from the distance left.
  EXPECT_NEAR(menu.anchoredPosition.y, -200.0f, 1.0f) << "back up from where the closing slide stopped, as fast";
  Advance(0.1);
  EXPECT_FLOAT_EQ(menu.anchoredPosition.y, 0.0f);
  // Kill returns how many tweens it ended; zero means the finished slide left none behind under
  // that name.
  EXPECT_EQ(tween::Kill("MenuAnimation"), 0);
}

TEST_F(UpgradeTest, FreeMoneyOnlyInDevelopmentBuilds) {
  // The flag belongs to the whole process, so its value is kept here and put back at the end for
  // the tests that follow.
  const bool development = app::IsDevelopmentBuild();
  app::SetDevelopmentBuild(true);
  upgrades->AddMoney();
  EXPECT_EQ(Money(), 3000);
  app::SetDevelopmentBuild(false);
  upgrades->AddMoney();
  EXPECT_EQ(Money(), 3000);
  app::SetDevelopmentBuild(development);
}

}  // namespace
}  // namespace tl::game
