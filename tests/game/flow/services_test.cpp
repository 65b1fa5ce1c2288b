// Scene services: one registered instance per type, found by type; duplicates remove themselves.
#include "game/flow/singleton_for_template.h"
#include "support/headless_fixture.h"

namespace tl::game {

// Exercises the registration rules of a scene service through two small types. TestService counts
// its creation steps, while MissingService is never added to an object here, so lookups for it
// come back empty. The tests put objects into the headless world, run a frame wherever a removal
// has to take effect, and then compare the two lookups: Request() answers only for a registered
// instance and logs an error without one, while Instance() also searches the scene and stays
// silent.
class TestService : public SingletonForTemplate<TestService> {
 public:
  void OnCreate() override {
    // The base step has to run, as registration and the duplicate check hang on it. It returns
    // normally for a duplicate too, so the counter below still reaches 1 there.
    SingletonForTemplate::OnCreate();
    ++creations;
  }
  int creations = 0;
};
class MissingService : public SingletonForTemplate<MissingService> {};

namespace {

class ServicesTest : public testing::HeadlessTest {};

TEST_F(ServicesTest, FirstOfTwoStaysRegisteredAndTheDuplicateGoesAtTheEndOfTheFrame) {
  auto& first = World().CreateObject("first").AddComponent<TestService>();
  auto& second = World().CreateObject("second").AddComponent<TestService>();
  // A Ref turns false once its object is destroyed, so it can be asked after the frame; the plain
  // reference `second` must not be used by then.
  Ref<SceneObject> duplicate = &second.Object();
  EXPECT_EQ(second.creations, 1) << "the duplicate still does its own creation work once";
  EXPECT_TRUE(duplicate) << "removed at the end of the frame, not at once";
  Step();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(TestService::Request(), &first);
  EXPECT_EQ(TestService::Instance(), &first);
}

TEST_F(ServicesTest, ASecondCopyOnTheRegisteredObjectGoesAloneAndIsLogged) {
  SceneObject& holder = World().CreateObject("holder");
  auto& first = holder.AddComponent<TestService>();
  // Watches the component and not its object, because here the holder outlives the copy.
  Ref<TestService> second = &holder.AddComponent<TestService>();
  Step();
  EXPECT_FALSE(second) << "the copy is destroyed";
  EXPECT_TRUE(Ref<SceneObject>(&holder)) << "the object, and the registered one on it, stay";
  EXPECT_EQ(TestService::Instance(), &first);
  EXPECT_EQ(CountLogged(LogKind::Warning, "A second TestService on \"holder\" was removed"), 1);
}

TEST_F(ServicesTest, RequestForAMissingServiceLogsItsSimpleNameAndInstanceStaysSilent) {
  EXPECT_EQ(MissingService::Instance(), nullptr);
  // Has to come before Request(), which writes its error to the same log.
  EXPECT_TRUE(Logged().empty());
  EXPECT_EQ(MissingService::Request(), nullptr);
  EXPECT_EQ(CountLogged(LogKind::Error, "There is no instance of MissingService in the scene"), 1);
}

TEST_F(ServicesTest, InstanceFindsAnUnregisteredObjectAndItsLaterCreationKeepsIt) {
  // Creation steps wait for EndBuild, which leaves a stretch where the component exists but has
  // not registered itself.
  SceneObject& root = World().BeginBuild("root");
  auto& service = root.AddComponent<TestService>();
  EXPECT_EQ(TestService::Request(), nullptr) << "not registered before its creation step";
  ClearLog();
  EXPECT_EQ(TestService::Instance(), &service) << "the search finds it and registers it";
  World().EndBuild(root);
  EXPECT_EQ(TestService::Request(), &service);
  Step();
  EXPECT_TRUE(Ref<SceneObject>(&root)) << "its own creation step does not treat it as a duplicate";
}

TEST_F(ServicesTest, ADestroyedServiceCountsAsEmptyAndTheNextOneRegisters) {
  auto& first = World().CreateObject("first").AddComponent<TestService>();
  Destroy(first.Object());
  // Destruction takes effect at the end of the frame, so the slot counts as empty only after this
  // step.
  Step();
  EXPECT_EQ(TestService::Instance(), nullptr);
  auto& next = World().CreateObject("next").AddComponent<TestService>();
  EXPECT_EQ(TestService::Request(), &next);
}

TEST_F(ServicesTest, ForceRequestMakesAnObjectWhenThereIsNone) {
  TestService* made = TestService::ForceRequest();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TestService::Request(), made);
  EXPECT_EQ(TestService::ForceRequest(), made);
}

}  // namespace
}  // namespace tl::game
