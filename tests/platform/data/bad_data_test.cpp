// Bad data: each mistake gives one message naming the file, the object path and the field, and nothing of
// the scene is left built.
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

// Feeds broken scenes to the scene builder and compares the complete error message with the
// expected one. A case holds the scene text, any extra asset files it needs and the message; the
// test writes the files, tries the build, and then checks the message, the error count and the
// number of objects left. Most cases go through Truck, which wraps the faulty component in a small
// valid scene so that the object path is known to be Truck/Hook.
struct BadCase {
  const char* name;
  /// Files besides the scene, as (path, text) pairs.
  std::vector<std::pair<std::string, std::string>> files;
  // Written as scenes/bad.json, the file most of the messages name.
  std::string scene;
  /// The message, with "<dir>/" standing for the assets folder.
  std::string error;
};

// A truck with a hook below it, the hook's components given by each case.
std::string Truck(const std::string& hookComponents, const std::string& truckExtra = "") {
  // truckExtra lands right after the name's value inside the truck object, so it has to bring its
  // own leading comma, as the layer case does. hookComponents lands inside an array and may hold
  // several objects with commas between them, as the unknown event case does.
  return R"({"objects": [{"id": "truck", "name": "Truck")" + truckExtra + R"(, "children": [
           {"id": "hook", "name": "Hook", "components": [)" + hookComponents + "]}]}]}";
}

// Text that does not parse is placed by line and column: 3:18 is the brace after the stray comma,
// and 1:45 the last character of 1e999. Later mistakes are placed by object path and field
// instead. The file named is the one that holds the mistake, not the one that led to it: a wrong
// count in a placed template names parts/wheel.json, yet its path, Axle/Wheel, runs through the
// scene that placed it. A required reference set to null gives the same message as one left out.
const BadCase kCases[] = {
    {"InvalidJson", {}, "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
     "<dir>/scenes/bad.json:3:18: invalid JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"NumberTooLarge", {}, R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
     "<dir>/scenes/bad.json:1:45: invalid JSON: number overflow parsing '1e999'"},
    {"DuplicateKey", {}, R"({"objects": [{"name": "A", "name": "B"}]})", R"(<dir>/scenes/bad.json: duplicate key "name")"},
    {"UnknownComponentType", {}, Truck(R"({"type": "Hoook"})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: type: unknown component type "Hoook")"},
    {"UnknownField", {}, Truck(R"({"type": "Probe", "sped": 3})"), "<dir>/scenes/bad.json: Truck/Hook: Probe.sped: unknown field"},
    {"WrongValueType", {}, Truck(R"({"type": "Probe", "speed": "fast"})"),
     "<dir>/scenes/bad.json: Truck/Hook: Probe.speed: expected a number, got a string"},
    {"WrongListenerMethod", {},
     Truck(R"({"type": "Probe", "onPing": [{"target": {"ref": "hook", "component": "Probe"}, "method": "Pong"}]})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.onPing: listener 0: no method "Pong" on Probe)"},
    {"WrongArgumentType", {},
     Truck(R"({"type": "Probe", "onPing": [{"target": {"ref": "hook", "component": "Probe"}, "method": "Add",
                                             "arguments": ["two"]}]})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.onPing: listener 0: Probe.Add: parameter "amount": expected an integer, got a string)"},
    {"MissingArgument", {}, Truck(R"({"type": "Probe", "onPing": [{"service": "Probe", "method": "Add"}]})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.onPing: listener 0: Probe.Add: missing argument for parameter "amount")"},
    {"ExtraArgument", {},
     Truck(R"({"type": "Probe", "onPing": [{"service": "Probe", "method": "Ping", "arguments": [1]}]})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.onPing: listener 0: Probe.Ping: takes 0 argument(s), got 1)"},
    {"UnknownService", {}, Truck(R"({"type": "Probe", "onPing": [{"service": "Prob", "method": "Ping"}]})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.onPing: listener 0: unknown component type "Prob")"},
    {"UnknownEvent", {},
     Truck(R"({"type": "Probe"}, {"type": "EventBinding", "source": {"ref": "hook", "component": "Probe"}, "event": "onPong"})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: EventBinding: no event "onPong" on Probe)"},
    {"DanglingReference", {}, Truck(R"({"type": "Probe", "partner": {"ref": "nobody"}})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.partner: dangling reference "nobody")"},
    {"ReferenceToAMissingComponent", {}, Truck(R"({"type": "Probe", "partner": {"ref": "truck", "component": "Probe"}})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.partner: object "truck" has no component "Probe")"},
    {"MissingRequiredReference", {}, Truck(R"({"type": "Needy"})"),
     "<dir>/scenes/bad.json: Truck/Hook: Needy.probe: missing required reference"},
    {"NullRequiredReference", {}, Truck(R"({"type": "Needy", "probe": null})"),
     "<dir>/scenes/bad.json: Truck/Hook: Needy.probe: missing required reference"},
    {"MissingAssetFile", {}, Truck(R"({"type": "Probe", "card": {"asset": "cards/none.json"}})"),
     R"(<dir>/scenes/bad.json: Truck/Hook: Probe.card: dangling reference "cards/none.json" (no such file))"},
    {"BadAsset", {{"cards/odd.json", R"({"type": "Card", "colour": "red"})"}},
     Truck(R"({"type": "Probe", "card": {"asset": "cards/odd.json"}})"), "<dir>/cards/odd.json: Card.colour: unknown field"},
    {"AssetsInACircle",
     {{"cards/red.json", R"({"type": "Card", "next": {"asset": "cards/blue.json"}})"},
      {"cards/blue.json", R"({"type": "Card", "next": {"asset": "cards/red.json"}})"}},
     Truck(R"({"type": "Probe", "card": {"asset": "cards/red.json"}})"),
     "<dir>/cards/red.json: the asset names itself through the assets it names (a circle)"},
    {"UnknownLayer", {}, Truck(R"({"type": "Probe"})", R"(, "layer": "Lava")"),
     R"(<dir>/scenes/bad.json: Truck: layer: unknown layer "Lava")"},
    {"TemplatePlacingItself", {{"parts/loop.json", R"({"name": "Loop", "children": [{"template": "parts/loop.json"}]})"}},
     R"({"objects": [{"template": "parts/loop.json"}]})",
     R"(<dir>/parts/loop.json: Loop: template: "parts/loop.json" places itself)"},
    {"WrongValueInAPlacedTemplate",
     {{"parts/wheel.json", R"({"name": "Wheel", "components": [{"type": "Probe", "count": 1.5}]})"}},
     R"({"objects": [{"name": "Axle", "children": [{"template": "parts/wheel.json"}]}]})",
     "<dir>/parts/wheel.json: Axle/Wheel: Probe.count: expected an integer in range, got 1.500000"},
};

// The parameter interface is added separately because the fixture is a test class already;
// TestWithParam would bring in a second Test base.
class BadData : public DataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadData, NamesFileObjectAndFieldAndBuildsNothing) {
  const BadCase& bad = GetParam();
  for (const auto& [path, text] : bad.files) Write(path, text);
  Write("scenes/bad.json", bad.scene);
  // Made before the build, so that the final count also shows that a failed build leaves earlier
  // objects alone.
  World().CreateObject("Bystander");
  // The count is a running total, so the test compares the difference and does not depend on where
  // it started.
  const int errorsBefore = data::ErrorCount();

  EXPECT_FALSE(data::BuildScene(World(), "scenes/bad.json"));
  std::string expected = bad.error;
  // Replaces the five characters of the first <dir>. A case without that mark would make replace
  // throw, because find would return npos.
  expected.replace(expected.find("<dir>"), 5, Root());
  // Compares the whole text, so wording, path and punctuation are all fixed by the table.
  EXPECT_EQ(LastError(), expected);
  // Exactly one more: a mistake must not set off further messages.
  EXPECT_EQ(data::ErrorCount(), errorsBefore + 1);
  // Destruction takes effect at the end of a frame, so objects are counted only after one has run.
  Step();
  EXPECT_EQ(ObjectCount(), 1u);
}

// Uses the case name as the test name, so a failure shows which mistake it was. Names must
// therefore be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadData, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tl::testing
