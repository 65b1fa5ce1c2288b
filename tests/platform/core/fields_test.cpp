// Designer fields: each member type reads the values it should and names what is wrong with the others.
#include "platform/core/registry.h"
#include "support/field_values.h"
#include "support/headless_fixture.h"

namespace tl {

// Writes designer values into a component through its table of named fields instead of touching
// the members directly. Settings and Row list their members by name in Describe, and the fixture
// registers Settings and finds a field's FieldInfo by name, then calls its set function. The tests
// look at the real members after an accepted value and at the error text after a refused one.
enum class Mode : int32_t { Off = 0, On = 1 };

struct Row {
  int32_t status = 0;
  SceneObject* camera = nullptr;
  static void Describe(RecordBuilder<Row>& r) { r.Field("status", &Row::status).Field("camera", &Row::camera); }
};

class Settings : public Component {
 public:
  static void Describe(TypeBuilder<Settings>& t) {
    // Required() marks the field named just before it, here target, so its place in the chain
    // matters.
    t.Field("speed", &Settings::speed)
        .Field("count", &Settings::count)
        .Field("label", &Settings::label)
        .Field("offset", &Settings::offset)
        .Field("mode", &Settings::mode)
        .Field("target", &Settings::target)
        .Required()
        .Field("rows", &Settings::rows)
        .Field("onPress", &Settings::onPress)
        .Method("Press", &Settings::Press);
  }
  // Counts calls, so that a raised event can be shown to have reached one particular instance.
  void Press() { ++presses; }
  float speed = 0;
  int32_t count = 0;
  std::string label;
  Vec3 offset{0};
  Mode mode = Mode::Off;
  Ref<Settings> target;
  std::vector<Row> rows;
  Event<> onPress;
  int presses = 0;
};

namespace {

using testing::Array;
using testing::ComponentRef;
using testing::Number;
using testing::Object;
using testing::Text;

class FieldsTest : public testing::HeadlessTest {
 protected:
  // An unknown field name gives false and leaves error empty, so a misspelt name in the refusal
  // test still fails there, on the reason.
  bool Set(Settings& s, const std::string& field, const FieldValue& value, std::string& error) {
    const FieldInfo* info = type.FindField(field);
    return info && info->set(type.componentSelf(s), value, error);
  }
  // Initialised with the fixture, so the type is registered before a test body adds the component.
  const TypeInfo& type = Registry::Register<Settings>("Settings");
};

TEST_F(FieldsTest, ReadsEachKindOfMember) {
  Settings& s = World().CreateObject("s").AddComponent<Settings>();
  Settings& other = World().CreateObject("other").AddComponent<Settings>();
  std::string error;
  EXPECT_TRUE(Set(s, "speed", Number(2.5), error));
  EXPECT_TRUE(Set(s, "count", Number(7), error));
  EXPECT_TRUE(Set(s, "label", Text("hi"), error));
  EXPECT_TRUE(Set(s, "offset", Array({Number(1), Number(2), Number(3)}), error));
  EXPECT_TRUE(Set(s, "mode", Number(1), error));
  EXPECT_TRUE(Set(s, "target", ComponentRef(other), error));
  EXPECT_TRUE(Set(s, "rows", Array({Object({{"status", Number(2)}})}), error));
  // The listener is a component and a method name; aiming it at other rather than s shows that the
  // reference is followed.
  EXPECT_TRUE(Set(s, "onPress", Array({Object({{"target", ComponentRef(other)}, {"method", Text("Press")}})}), error))
      << error;
  EXPECT_EQ(s.speed, 2.5f);
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.label, "hi");
  EXPECT_EQ(s.offset, Vec3(1, 2, 3));
  EXPECT_EQ(s.mode, Mode::On);
  EXPECT_EQ(s.target.Get(), &other);
  // Stops the test here if the list is empty, before rows[0] is read.
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0].status, 2);
  s.onPress.Raise();
  EXPECT_EQ(other.presses, 1);
  EXPECT_TRUE(type.FindField("target")->required);
}

TEST_F(FieldsTest, WrongValuesAreRefusedWithAReason) {
  Settings& s = World().CreateObject("s").AddComponent<Settings>();
  struct Case {
    const char* field;
    FieldValue value;
    const char* reason;
  };
  // Two rows share a reason for different causes: 1.5 has a fraction, and 1e12 is whole but far
  // above 2147483647, the largest int32_t.
  const Case cases[] = {
      {"speed", Text("fast"), "expected a number, got a string"},
      {"count", Number(1.5), "expected an integer in range"},
      {"count", Number(1e12), "expected an integer in range"},
      {"offset", Array({Number(1)}), "expected 3 numbers, got 1"},
      {"rows", Array({Object({{"colour", Number(1)}})}), "item 0: unknown member \"colour\""},
      {"onPress", Array({Object({{"target", ComponentRef(s)}, {"method", Text("Nope")}})}),
       "no method \"Nope\" on Settings"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Set(s, c.field, c.value, error)) << c.field;
    // Looks for the reason anywhere in the message, so text around it does not matter.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.field << ": " << error;
  }
}

}  // namespace
}  // namespace tl
