// Interface layout, hit tests and button presses, driven through the scripted input backend.
#include "platform/core/application.h"
#include "platform/input/floating_joystick.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/interface_drawing.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"

namespace tl::ui {
namespace {

// Lays out interface elements on a canvas at half scale, feeds them scripted mouse, finger and key
// input, and checks rectangles, events and draw lists. Positions and sizes given to elements are
// canvas units with y up, while screen rectangles and pointer positions are pixels with y down, so
// expected values are halved and vertical offsets flip sign. Input is scripted first and takes
// effect in the next stepped frame, which is why nearly every press or release is followed by a
// step. Drawing is checked by appending the interface to an empty list and reading its entries by
// index.
void ExpectRect(const render::ScreenRect& r, float x, float y, float width, float height) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, width, 1e-3f);
  EXPECT_NEAR(r.height, height, 1e-3f);
}

class InterfaceTest : public testing::HeadlessTest {
 protected:
  InterfaceTest() : script(Input::Of(World())) {
    // Set before the canvas is created; the pixel values in the tests below all depend on this
    // size.
    app::SetScreenSize(540, 960);  // half the 1080 x 1920 reference: one canvas unit is half a pixel
    EventSystem::Of(World());
    canvas = &World().CreateObject("canvas").AddComponent<Canvas>();
  }
  // Without a parent the element goes directly under the canvas. Anchors and pivot keep their
  // defaults, which are centred, so a position of {0, 0} puts it in the middle of its parent.
  // Tests that need other anchors change them on the returned object.
  SceneObject& Element(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = World().CreateObject(name, parent ? parent : &canvas->Object());
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
  }
  ScriptedInput script;
  Canvas* canvas = nullptr;
};

TEST_F(InterfaceTest, RectanglesFollowAnchorsPivotAndTheCanvasScale) {
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  SceneObject& centred = Element("centred", {0, 0}, {200, 100});
  const render::ScreenRect r = centred.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.x, 220);  // (540 - 100) / 2
  // (960 - 50) / 2, as 100 units of height are 50 pixels.
  EXPECT_FLOAT_EQ(r.y, 455);
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.height, 50);

  // The zero width is added to the span between the anchors. Once these run from 0 to 1 across,
  // the bar is as wide as the canvas: 540 pixels.
  SceneObject& topBar = Element("top", {0, -20}, {0, 200});
  auto& rect = *topBar.GetComponent<RectTransform>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  // Read after the anchors and pivot were changed, with no frame stepped in between: the layout
  // has to follow the fields at once.
  const render::ScreenRect bar = rect.ScreenRect();
  EXPECT_FLOAT_EQ(bar.x, 0);
  EXPECT_FLOAT_EQ(bar.y, 10);  // 20 units below the top
  EXPECT_FLOAT_EQ(bar.width, 540);
  EXPECT_FLOAT_EQ(bar.height, 100);

  centred.GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FLOAT_EQ(centred.GetComponent<RectTransform>()->ScreenRect().width, 0) << "scaled about its pivot";
}

// A star popping in: its scale shrinks everything under it about its pivot, offsets, sizes and text alike,
// so the whole star grows from its middle.
TEST_F(InterfaceTest, AScaledElementScalesEverythingUnderIt) {
  SceneObject& star = Element("star", {100, 0}, {200, 200});
  SceneObject& ray = Element("ray", {0, 60}, {40, 80}, &star);
  // With its pivot at the foot, the ray's position places its lower edge, and it grows upwards
  // from there.
  ray.GetComponent<RectTransform>()->pivot = {0.5f, 0};
  SceneObject& fill = Element("fill", {0, 0}, {0, 0}, &star);
  // Stretched from corner to corner with no extra size, so it matches the star's rectangle
  // exactly.
  fill.GetComponent<RectTransform>()->anchorMin = {0, 0};
  fill.GetComponent<RectTransform>()->anchorMax = {1, 1};
  Text& glyph = fill.AddComponent<Text>();
  glyph.text = "*";
  glyph.fontSize = 160;
  const auto drawnSize = [this] {
    render::DrawList list;
    AppendInterface(World(), list);
    // Returns -1 when nothing was drawn, to tell a missing label from one drawn at size zero. The
    // label is the only thing drawn in this test, so it is entry 0.
    return list.interface.empty() ? -1.0f : std::get<render::TextDraw>(list.interface[0]).size;
  };
  // At rest the star's centre is at (320, 480) px, the ray's foot 30 px above it, the ray 20 × 40 px.
  ExpectRect(ray.GetComponent<RectTransform>()->ScreenRect(), 310, 410, 20, 40);
  EXPECT_FLOAT_EQ(drawnSize(), 80.0f);

  // The star shrinks from 100 to 50 pixels about its centre (320, 480). The ray's foot comes down
  // from 30 to 15 pixels above that centre, at y = 465, and its height halves to 20, so its top is
  // at 445.
  star.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(star.GetComponent<RectTransform>()->ScreenRect(), 295, 455, 50, 50);
  ExpectRect(ray.GetComponent<RectTransform>()->ScreenRect(), 315, 445, 10, 20);
  ExpectRect(fill.GetComponent<RectTransform>()->ScreenRect(), 295, 455, 50, 50);
  EXPECT_FLOAT_EQ(drawnSize(), 40.0f);
  // Only the star's scale is counted: with the canvas scale of 0.5 included it would be 0.25.
  EXPECT_EQ(ray.GetComponent<RectTransform>()->InheritedScale(), Vec2(0.5f, 0.5f));

  star.GetTransform().SetLocalScale({0, 0, 1});
  // Everything collapses onto the star's pivot, and the offset of the ray vanishes along with its
  // size.
  ExpectRect(ray.GetComponent<RectTransform>()->ScreenRect(), 320, 480, 0, 0);
  EXPECT_FLOAT_EQ(drawnSize(), 0.0f);
}

TEST_F(InterfaceTest, HitTestsFindImagesThatCatchThePointer) {
  // On screen the panel covers x 170 to 370 and y 380 to 580. The button inside it covers x 220 to
  // 320 and y 455 to 505.
  SceneObject& panel = Element("panel", {0, 0}, {400, 400});
  panel.AddComponent<Image>();
  SceneObject& decoration = Element("decoration", {0, 600}, {400, 200});
  decoration.AddComponent<Image>().raycastTarget = false;
  SceneObject& button = Element("button", {0, 0}, {200, 100}, &panel);
  button.AddComponent<Image>();
  button.AddComponent<Button>();

  auto& events = EventSystem::Of(World());
  EXPECT_EQ(events.HitTest({270, 480}), &button) << "the topmost element wins";
  // Inside the panel but left of and above the button, so the hit falls to the parent.
  EXPECT_EQ(events.HitTest({200, 400}), &panel);
  EXPECT_EQ(events.HitTest({270, 330}), nullptr) << "an image with its hit-test flag off is not there";
  EXPECT_EQ(events.HitTest({10, 10}), nullptr);
  // Only the panel is switched off, yet the same point no longer finds the button either: a child
  // is hidden with its parent.
  panel.SetActive(false);
  EXPECT_EQ(events.HitTest({270, 480}), nullptr) << "hidden elements catch nothing";
}

TEST_F(InterfaceTest, AButtonClicksWhenAPressStartsAndEndsOverIt) {
  SceneObject& object = Element("button", {0, 0}, {200, 100});
  object.AddComponent<Image>();
  Button& button = object.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener(&button, "count", [&] { ++clicks; });

  // The centre of the button, which covers x 220 to 320 and y 455 to 505 in pixels.
  script.PressMouse({270, 480});
  Step();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_TRUE(Input::Of(World()).IsOverInterface(Input::kMouseFingerId));
  script.ReleaseMouse();
  Step();
  EXPECT_EQ(clicks, 1);

  script.PressFinger(0, {270, 480});  // a finger works the same way
  Step();
  // The finger leaves the button in a frame of its own before it is lifted, so the release happens
  // outside.
  script.MoveFinger(0, {10, 10});
  Step();
  script.ReleaseFinger(0);
  Step();
  EXPECT_EQ(clicks, 1) << "released elsewhere: no click";

  button.interactable = false;
  script.PressMouse({270, 480});
  Step();
  script.ReleaseMouse();
  Step();
  EXPECT_EQ(clicks, 1) << "not interactable: no click";
}

TEST_F(InterfaceTest, LabelsLayOutTheirLinesAndDrawTheirRuns) {
  SceneObject& object = Element("label", {0, 0}, {400, 300});
  Text& label = object.AddComponent<Text>();
  label.text = "LEVEL <color=#FF0000>12</color>";
  label.fontSize = 60;
  EXPECT_EQ(label.LineCount(), 1);
  // The rectangle is 400 units wide, which is the two hundred pixels in the text. The line count
  // is asked for right after the change, without a frame in between.
  label.text = "a long line of words that cannot fit inside two hundred pixels at this size";
  EXPECT_GT(label.LineCount(), 2);

  label.text = "x<size=90>BIG</size>";
  render::DrawList list;
  AppendInterface(World(), list);
  // The size tag splits the text into two runs, drawn as separate entries. The assertion stops the
  // test before entry 1 is read from a shorter list.
  ASSERT_EQ(list.interface.size(), 2u);
  EXPECT_EQ(std::get<render::TextDraw>(list.interface[1]).text, "BIG");
  // 90 units * 0.5 = 45 pixels, the same scaling that a font size gets.
  EXPECT_FLOAT_EQ(std::get<render::TextDraw>(list.interface[1]).size, 45.0f) << "markup sizes are canvas units";
}

TEST_F(InterfaceTest, ALabelThatShrinksToFitStaysInsideItsRectangle) {
  SceneObject& object = Element("badge", {0, 0}, {360, 120});
  Text& label = object.AddComponent<Text>();
  label.text = "LEVEL <color=#FF0000>2147483647</color>";
  label.fontSize = 62;
  // With wrapping off the text has to stay on one line, so only a smaller size can make it fit the
  // 180 pixels of width.
  label.wrap = false;
  label.shrinkToFit = true;
  const render::ScreenRect box = object.GetComponent<RectTransform>()->ScreenRect();
  render::DrawList list;
  AppendInterface(World(), list);
  // One run before the colour tag and one inside it. The left edge of the first and the right edge
  // of the last bound the whole lettering.
  ASSERT_EQ(list.interface.size(), 2u);
  const auto& first = std::get<render::TextDraw>(list.interface[0]);
  const auto& last = std::get<render::TextDraw>(list.interface[1]);
  EXPECT_GE(first.box.x, box.x - 0.5f);
  EXPECT_LE(last.box.x + last.box.width, box.x + box.width + 1.5f) << "the lettering ends inside the badge";
  EXPECT_LT(first.size, 62.0f * 0.5f) << "drawn smaller than asked";
  EXPECT_FLOAT_EQ(first.size, last.size) << "every run shrinks alike";

  // Shrinking must not overwrite the font size: the same label with a shorter text goes back to
  // the full 62 * 0.5 = 31 pixels.
  label.text = "LEVEL 7";
  list = {};
  AppendInterface(World(), list);
  ASSERT_EQ(list.interface.size(), 1u);
  EXPECT_FLOAT_EQ(std::get<render::TextDraw>(list.interface[0]).size, 62.0f * 0.5f) << "a short label keeps its size";
}

TEST_F(InterfaceTest, AScrollViewDragsItsContentBetweenItsEndsAndAClickOnItIsNoClick) {
  SceneObject& view = Element("view", {0, 0}, {600, 400});
  view.AddComponent<Image>();
  SceneObject& content = Element("content", {0, 0}, {600, 1000}, &view);
  auto& rect = *content.GetComponent<RectTransform>();
  // Anchored and pivoted at the top, so the content starts with its upper edge level with the
  // view's and moves up as it is scrolled.
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 1};
  ScrollView& scroll = view.AddComponent<ScrollView>();
  scroll.content = &rect;
  Button& row = content.AddComponent<Button>();
  content.AddComponent<Image>();
  int clicks = 0;
  row.onClick.AddListener(&row, "count", [&] { ++clicks; });
  // Content height less view height: 1000 - 400 = 600 units.
  EXPECT_FLOAT_EQ(scroll.MaxScroll(), 600.0f);

  script.PressMouse({270, 470});
  Step();
  // Five moves of 20 pixels, one a frame, take the pointer from y 470 to 370. The view's upper
  // edge is at 380, so the last move lies outside it and the drag must still go on.
  for (int i = 1; i <= 5; ++i) {
    script.MoveMouse({270, 470.0f - 20.0f * static_cast<float>(i)});
    Step();
  }
  EXPECT_NEAR(scroll.Scroll(), 200.0f, 1.0f) << "100 pixels up at half a pixel per unit";
  script.ReleaseMouse();
  Step();
  // The button on the content lay under the press, so only the drag keeps it from being clicked.
  EXPECT_EQ(clicks, 0) << "a drag clicks nothing";
  Advance(2.0);
  EXPECT_GT(scroll.Scroll(), 200.0f) << "the flick carries on";
  EXPECT_LE(scroll.Scroll(), 600.0f);
  // A value below the range is held at 0, not stored as given.
  scroll.SetScroll(-50);
  EXPECT_FLOAT_EQ(scroll.Scroll(), 0.0f);

  render::DrawList list;
  AppendInterface(World(), list);
  // The view's own image comes before the clip starts, hence index 1. The matching pop has to be
  // the final entry, or the clip would reach into whatever is drawn afterwards.
  EXPECT_TRUE(std::holds_alternative<render::ClipPush>(list.interface[1])) << "the content is clipped to the view";
  EXPECT_TRUE(std::holds_alternative<render::ClipPop>(list.interface.back()));
}

TEST_F(InterfaceTest, ATextFieldTakesTheKeyboardUntilEnterOrAPressElsewhere) {
  SceneObject& object = Element("field", {0, 0}, {600, 120});
  object.AddComponent<Image>();
  InputField& field = object.AddComponent<InputField>();
  field.textComponent = &Element("text", {0, 0}, {560, 100}, &object).AddComponent<Text>();
  field.placeholder = &Element("hint", {0, 0}, {560, 100}, &object).AddComponent<Text>();
  // Counts characters: "Grüße!" has six, so the last one is dropped, while "Grüße" takes seven
  // bytes in UTF-8.
  field.characterLimit = 5;
  std::vector<std::string> ended;
  field.onEndEdit.AddListener(&field, "record", [&](std::string text) { ended.push_back(text); });
  Step();
  // The hint shows while the field is empty and is switched off as soon as there is text.
  EXPECT_TRUE(field.placeholder->Object().ActiveSelf());

  script.TypeText("ignored");
  Step();
  EXPECT_EQ(field.GetText(), "") << "not focused yet";
  script.PressMouse({270, 480});
  Step();
  script.ReleaseMouse();
  // Typed in the same frame as the release: the press one frame earlier has already given the
  // field the keyboard.
  script.TypeText("Grüße!");
  Step();
  EXPECT_EQ(field.GetText(), "Grüße") << "five characters, not five bytes";
  EXPECT_FALSE(field.placeholder->Object().ActiveSelf());
  EXPECT_EQ(field.textComponent->text, "Grüße");
  script.TapKey(Key::Backspace);
  Step();
  EXPECT_EQ(field.GetText(), "Grüß");
  script.TapKey(Key::Enter);
  Step();
  // The listener gets the text as it stands when editing ends, once for the Enter key.
  EXPECT_EQ(ended, (std::vector<std::string>{"Grüß"}));
  EXPECT_FALSE(field.IsFocused());

  // Focuses the field again, since Enter took the focus away; without that, the press in the
  // corner would have no editing to end.
  script.PressMouse({270, 480});
  Step();
  script.ReleaseMouse();
  Step();
  script.PressMouse({10, 10});  // elsewhere: editing ends
  Step();
  // Counted while the mouse is still held down, so the press alone ends the edit, without waiting
  // for the release.
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InterfaceTest, AHeldJoystickIsDrawnWhereThePressBegan) {
  auto& joystick = World().CreateObject("stick").AddComponent<FloatingJoystick>();
  joystick.handleRange = 80;
  // A joystick that nobody holds adds nothing to the draw list.
  render::DrawList idle;
  AppendInterface(World(), idle);
  EXPECT_TRUE(idle.interface.empty());
  script.PressFinger(0, {200, 700});
  Step();
  // A move of 80 pixels equals the handle range, so the knob reaches its limit exactly at the
  // finger, at x = 280.
  script.MoveFinger(0, {280, 700});
  Step();
  render::DrawList held;
  AppendInterface(World(), held);
  // The base comes first and the knob second, so the knob is drawn over it. The base stays centred
  // on the press at x = 200 while the knob follows the finger.
  ASSERT_EQ(held.interface.size(), 2u);
  const auto& base = std::get<render::RectDraw>(held.interface[0]);
  const auto& knob = std::get<render::RectDraw>(held.interface[1]);
  EXPECT_FLOAT_EQ(base.rect.x + base.rect.width / 2, 200);
  EXPECT_FLOAT_EQ(knob.rect.x + knob.rect.width / 2, 280) << "full deflection to the right";
}

}  // namespace
}  // namespace tl::ui
