// Calls bound in scene data: registered methods with constant arguments, on a referenced component or on a
// service found when the event is raised, and event bindings that hear a registered event by name.
#include "platform/core/event_binding.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

// Builds small JSON scenes, raises onPing on a Probe and reads back what the bound calls left
// behind. Configure overwrites fields with its constant arguments, while Add and Ping count up
// pings, so that number shows which Probe a call reached and how often. The order of objects in
// each scene matters, because a service name resolves to the first active Probe.
class BoundCalls : public DataTest {
 protected:
  // The name must belong to a built object that carries a Probe, since both lookups are
  // dereferenced without a check.
  Probe& ProbeOn(const std::string& name) { return *Find(name)->GetComponent<Probe>(); }
};

TEST_F(BoundCalls, ListenersCallMethodsWithTheirConstantArguments) {
  Write("cards/red.json", R"({"type": "Card", "title": "Red"})");
  Write("scenes/a.json", R"({"objects": [
    { "id": "caller", "name": "Caller",
      "components": [ { "type": "Probe", "onPing": [
        { "target": {"ref": "callee", "component": "Probe"}, "method": "Configure",
          "arguments": [3, 1.5, true, "hi", {"ref": "caller", "component": "Probe"}, {"ref": "caller"},
                        {"asset": "cards/red.json"}] },
        { "service": "Probe", "method": "Add", "arguments": [2] } ] } ] },
    { "id": "callee", "name": "Callee", "components": [ { "type": "Probe" } ] } ]})");
  ASSERT_TRUE(data::BuildScene(World(), "scenes/a.json")) << LastError();
  Probe& caller = ProbeOn("Caller");
  Probe& callee = ProbeOn("Callee");

  caller.onPing.Raise();
  EXPECT_EQ(callee.count, 3);
  // Exact comparison is fine here because 1.5 has an exact float representation.
  EXPECT_EQ(callee.speed, 1.5f);
  EXPECT_TRUE(callee.flagged);
  EXPECT_EQ(callee.label, "hi");
  // A reference with a component name arrives as that component; the next argument, without one,
  // arrives as the object itself.
  EXPECT_EQ(callee.partner.Get(), &caller);
  EXPECT_EQ(callee.target, &caller.Object());
  ASSERT_TRUE(callee.card);
  EXPECT_EQ(callee.card->title, "Red");
  EXPECT_EQ(caller.pings, 2) << "the service is the first active Probe";

}

TEST_F(BoundCalls, GoneObjectsArriveAsNullAndAGoneServiceIsFoundAgain) {
  Write("scenes/a.json", R"({"objects": [
    { "id": "gone", "name": "Gone", "components": [ { "type": "Probe" } ] },
    { "id": "keeper", "name": "Keeper", "components": [ { "type": "Probe", "count": 9, "onPing": [
        { "target": {"ref": "keeper", "component": "Probe"}, "method": "Configure",
          "arguments": [1, 0, false, "", {"ref": "gone", "component": "Probe"}, {"ref": "gone"}, null] },
        { "service": "Probe", "method": "Add", "arguments": [1] } ] } ] } ]})");
  ASSERT_TRUE(data::BuildScene(World(), "scenes/a.json")) << LastError();
  Probe& keeper = ProbeOn("Keeper");
  keeper.onPing.Raise();
  EXPECT_EQ(ProbeOn("Gone").pings, 1);
  EXPECT_EQ(keeper.partner.Get(), &ProbeOn("Gone"));

  // The frame stepped after Destroy lets the removal finish, so the second raise meets references
  // whose object is gone.
  World().Destroy(*Find("Gone"));
  Step();
  keeper.onPing.Raise();
  EXPECT_EQ(keeper.partner.Get(), nullptr);
  EXPECT_EQ(keeper.target, nullptr);
  // Add went to Gone on the first raise, so Keeper's pings were still 0 and this single call makes
  // them 1.
  EXPECT_EQ(keeper.pings, 1) << "the service went with Gone: the next active Probe is called";
}

TEST_F(BoundCalls, BindingHearsAnEventWhileEnabled) {
  Write("scenes/a.json", R"({"objects": [
    { "id": "bell", "name": "Bell", "components": [ { "type": "Probe" } ] },
    { "id": "counter", "name": "Counter", "components": [ { "type": "Probe" } ] },
    { "name": "Wiring", "components": [
        { "type": "EventBinding", "source": {"ref": "bell", "component": "Probe"}, "event": "onPing",
          "calls": [ {"target": {"ref": "counter", "component": "Probe"}, "method": "Add", "arguments": [5]} ] },
        { "type": "EventBinding", "service": "Probe", "event": "onPing",
          "calls": [ {"target": {"ref": "counter", "component": "Probe"}, "method": "Ping"} ] } ] } ]})");
  ASSERT_TRUE(data::BuildScene(World(), "scenes/a.json")) << LastError();
  Probe& bell = ProbeOn("Bell");
  Probe& counter = ProbeOn("Counter");
  SceneObject& wiring = *Find("Wiring");
  for (EventBinding* binding : wiring.GetComponents<EventBinding>()) EXPECT_TRUE(binding->Listening());

  bell.onPing.Raise();
  // Bell comes first in the scene, so the service binding listens to it too: Add gives 5 and Ping
  // gives 1, 6 in all.
  EXPECT_EQ(counter.pings, 6) << "both bindings hear the bell, the service being the first Probe";
  wiring.SetActive(false);
  bell.onPing.Raise();
  EXPECT_EQ(counter.pings, 6);
  wiring.SetActive(true);
  bell.onPing.Raise();
  // One more raise adds 6 to the earlier 6. A listener left over from before the deactivation, or
  // added twice, would push the count past 12.
  EXPECT_EQ(counter.pings, 12) << "listening again once enabled, once each";
}

}  // namespace
}  // namespace tl::testing
