// Scene and template files into objects: every kind of designer value, references within a file, assets
// and templates, templates placed inside others with overrides, and creation hooks that see a whole tree.
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

// Writes JSON files, turns them into live objects through BuildScene, LoadTemplate or ReadProject,
// and compares the result with the text. The Probe component carries one field for each kind of
// value tested and also records what it saw in its creation hook, which lets the tests check when
// hooks run as well as what was set. References are followed by comparing pointers, so a copy that
// pointed into another copy would be caught. Each test writes its files before the call that reads
// them.
class SceneData : public DataTest {};

TEST_F(SceneData, BuildsObjectsComponentsAndEveryKindOfValue) {
  Write("cards/red.json", R"({"type": "Card", "title": "Red", "next": {"asset": "cards/blue.json"}})");
  Write("cards/blue.json", R"({"type": "Card", "title": "Blue"})");
  // First refers to Second, which stands later in the file, and to its own child, so references
  // have to resolve whatever the order of declaration.
  Write("scenes/a.json", R"({
    "name": "A",
    "objects": [
      { "id": "first", "name": "First", "layer": "TargetCar", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "scale": [2, 2, 2],
        "components": [ { "type": "Probe", "speed": 2.5, "count": 7, "label": "one", "offset": [0, 1, 0],
                          "gear": "High", "partner": {"ref": "second", "component": "Probe"},
                          "target": {"ref": "child"}, "card": {"asset": "cards/red.json"}, "numbers": [4, 5],
                          "onPing": [{"target": {"ref": "second", "component": "Probe"}, "method": "Ping"}] } ],
        "children": [ { "id": "child", "name": "Child", "active": false, "layer": 4 } ] },
      { "id": "second", "name": "Second",
        "components": [ { "type": "Probe", "label": "two", "gear": 1, "enabled": false,
                          "card": {"asset": "cards/../cards/red.json"} } ] }
    ] })");

  ASSERT_TRUE(data::BuildScene(World(), "scenes/a.json")) << LastError();
  SceneObject* first = Find("First");
  SceneObject* second = Find("Second");
  SceneObject* child = Find("Child");
  ASSERT_TRUE(first && second && child);
  // First names its layer and Child gives a number; both forms end up as a layer index, the name
  // TargetCar as 9.
  EXPECT_EQ(first->Layer(), 9);
  EXPECT_EQ(child->Layer(), 4);
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_EQ(child->Parent(), first);
  EXPECT_EQ(first->GetTransform().Position(), Vec3(1, 2, 3));
  // The angle is compared with a tolerance because reading Euler angles back from a rotation can
  // round.
  EXPECT_NEAR(first->GetTransform().Euler().y, 90.0f, 1e-3f);
  EXPECT_EQ(first->GetTransform().LocalScale(), Vec3(2, 2, 2));

  Probe& a = *first->GetComponent<Probe>();
  Probe& b = *second->GetComponent<Probe>();
  EXPECT_EQ(a.speed, 2.5f);
  EXPECT_EQ(a.count, 7);
  EXPECT_EQ(a.offset, Vec3(0, 1, 0));
  EXPECT_EQ(a.gear, Gear::High);
  // Second gives the enum as the number 1 and First as the name High, and both must yield the same
  // value.
  EXPECT_EQ(b.gear, Gear::High);
  EXPECT_EQ(a.partner.Get(), &b);
  EXPECT_EQ(a.target, child);
  EXPECT_EQ(a.numbers, (std::vector<int32_t>{4, 5}));
  EXPECT_FALSE(b.Enabled());
  // One asset per file, also when two paths spell it differently.
  ASSERT_TRUE(a.card);
  // Comparing the pointers, not the titles, proves sharing: two separate loads of the same file
  // would have equal titles too.
  EXPECT_EQ(a.card, b.card);
  EXPECT_EQ(a.card->title, "Red");
  EXPECT_EQ(a.card->next->title, "Blue");
  // The creation hook ran once the whole tree had its values: the later object's label was already set.
  EXPECT_EQ(a.partnerLabelAtCreate, "two");

  // Second's Probe is disabled in the data, yet the bound call still reaches it: being disabled
  // does not stop a direct target from being called.
  a.onPing.Raise();
  EXPECT_EQ(b.pings, 1);
}

TEST_F(SceneData, TemplateCopiesKeepTheirOwnReferencesAndPlacement) {
  Write("things/pair.json", R"({
    "id": "root", "name": "Pair", "position": [0, 0, 5],
    "components": [ { "type": "Probe", "label": "root", "partner": {"ref": "inner", "component": "Probe"},
                      "spawn": {"template": "things/pair.json"} } ],
    "children": [ { "id": "inner", "name": "Inner", "position": [1, 0, 0],
                    "components": [ { "type": "Probe", "label": "inner", "target": {"ref": "root"} } ] } ] })");
  auto pair = data::LoadTemplate("things/pair.json");
  ASSERT_TRUE(pair) << LastError();
  EXPECT_EQ(pair->RootName(), "Pair");

  SceneObject& holder = World().CreateObject("Holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  // Without a position argument the copy keeps the template's own placement, taken relative to the
  // parent: (0, 0, 5) stays its local position although the holder is at x = 10.
  SceneObject* one = pair->Instantiate(&holder);
  const Vec3 at{0, 3, 0};
  // The position passed in replaces the template's (0, 0, 5), and with no parent it is the world
  // position.
  SceneObject* two = pair->Instantiate(nullptr, &at);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->Parent(), &holder);
  EXPECT_EQ(one->GetTransform().LocalPosition(), Vec3(0, 0, 5));
  EXPECT_EQ(two->GetTransform().Position(), at);

  Probe* rootProbe = one->GetComponent<Probe>();
  Probe* innerProbe = one->Children().front()->GetComponent<Probe>();
  EXPECT_EQ(rootProbe->partner.Get(), innerProbe);
  EXPECT_EQ(innerProbe->target, one);
  // The hook already saw the holder, so a copy is attached to its parent before its creation hooks
  // run.
  EXPECT_EQ(rootProbe->parentAtCreate, "Holder");
  // References inside a template resolve anew for each copy; the second root must not point at the
  // first copy's Inner.
  EXPECT_NE(two->GetComponent<Probe>()->partner.Get(), innerProbe);
  // A template may hold a reference to itself (a spawner of its own kind).
  EXPECT_EQ(rootProbe->spawn.source, pair);

  // The first copy is a child of the holder and goes with it, so after the step a search by name
  // can only find the second copy.
  Destroy(holder);
  Step();
  EXPECT_EQ(Find("Pair"), two);
  EXPECT_EQ(Find("Inner"), two->Children().front());
}

TEST_F(SceneData, PlacedTemplatesTakeTheirIdPlacementAndOverrides) {
  Write("parts/wheel.json", R"({
    "id": "wheel", "name": "Wheel", "position": [9, 9, 9],
    "components": [ { "type": "Probe", "label": "wheel", "count": 1 } ],
    "children": [ { "id": "hub", "name": "Hub", "components": [ { "type": "Probe", "label": "hub" } ] } ] })");
  // The same wheel is placed twice, so the ids left and right tell the copies apart. The override
  // names hub relative to the placed wheel and must change only the right one.
  Write("parts/axle.json", R"({
    "name": "Axle",
    "children": [ { "template": "parts/wheel.json", "id": "left", "name": "Left", "position": [-1, 0, 0] },
                  { "template": "parts/wheel.json", "id": "right", "name": "Right", "position": [1, 0, 0],
                    "overrides": [ { "target": "hub", "component": "Probe", "fields": { "label": "right hub" } } ] } ] })");
  // Ids of nested placements are joined with slashes. An override path starts inside the placed
  // template (left/hub), while a reference from the scene starts with the placement's own id
  // (axle/right/hub).
  Write("scenes/car.json", R"({
    "objects": [
      { "template": "parts/axle.json", "id": "axle", "position": [0, 0, 2],
        "overrides": [ { "target": "left/hub", "component": "Probe",
                         "fields": { "count": 5, "target": {"ref": "driver"} } } ] },
      { "id": "driver", "name": "Driver",
        "components": [ { "type": "Probe", "partner": {"ref": "axle/right/hub", "component": "Probe"} } ] } ] })");

  ASSERT_TRUE(data::BuildScene(World(), "scenes/car.json")) << LastError();
  SceneObject* axle = Find("Axle");
  SceneObject* left = Find("Left");
  SceneObject* right = Find("Right");
  ASSERT_TRUE(axle && left && right);
  // The placement gives no name, so the object keeps Axle from its template, but its position
  // comes from the scene.
  EXPECT_EQ(axle->GetTransform().Position(), Vec3(0, 0, 2));
  // The placement's position replaces the wheel's own (9, 9, 9); the two are not added.
  EXPECT_EQ(left->GetTransform().LocalPosition(), Vec3(-1, 0, 0));
  Probe* leftHub = left->Children().front()->GetComponent<Probe>();
  Probe* rightHub = right->Children().front()->GetComponent<Probe>();
  // An override changes only the fields it lists: count becomes 5 while label keeps the template's
  // value.
  EXPECT_EQ(leftHub->label, "hub");
  EXPECT_EQ(leftHub->count, 5);
  // A reference inside an override resolves in the file that writes it, here the scene, since the
  // axle template has no driver.
  EXPECT_EQ(leftHub->target, Find("Driver"));
  EXPECT_EQ(rightHub->label, "right hub");
  EXPECT_EQ(Find("Driver")->GetComponent<Probe>()->partner.Get(), rightHub);
}

TEST_F(SceneData, ProjectSettingsReachTheRuntime) {
  Write("project.json", R"({
    "layers": {"8": "InputLayer", "9": "TargetCar", "10": "Anchor"},
    "ignoreCollisions": [["InputLayer", "TargetCar"], ["Anchor", "Anchor"]],
    "fixedStep": 0.01, "gravity": [0, -20, 0],
    "buildList": ["scenes/boot.json", "scenes/main.json"], "referenceResolution": [720, 1280] })");
  data::ProjectSettings settings;
  std::string error;
  ASSERT_TRUE(data::ReadProject(Root(), settings, error)) << error;
  data::ApplyProject(settings, World());
  EXPECT_EQ(World().Layers().NameToLayer("Anchor"), 10);
  EXPECT_FALSE(World().Layers().Collide(8, 9));
  // A pair may name the same layer twice, which stops objects of that layer from colliding with
  // each other.
  EXPECT_FALSE(World().Layers().Collide(10, 10));
  // Layers 8 and 10 each appear in some pair but never together, so they still collide.
  EXPECT_TRUE(World().Layers().Collide(8, 10));
  EXPECT_EQ(World().Settings().fixedStep, 0.01);
  EXPECT_EQ(settings.gravity, Vec3(0, -20, 0));
  EXPECT_EQ(settings.buildList, (std::vector<std::string>{"scenes/boot.json", "scenes/main.json"}));
  EXPECT_EQ(settings.referenceResolution, Vec2(720, 1280));

  // Overwriting the file and reading again must see the new text. Lava is not among the layers,
  // and the error gives the file, the key and the index of the offending pair.
  Write("project.json", R"({"layers": {"8": "InputLayer"}, "ignoreCollisions": [["InputLayer", "Lava"]]})");
  EXPECT_FALSE(data::ReadProject(Root(), settings, error));
  EXPECT_EQ(error, FileOf("project.json") + ": ignoreCollisions[0]: unknown layer \"Lava\"");
}

}  // namespace
}  // namespace tl::testing
