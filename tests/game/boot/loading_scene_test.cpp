// The loading scene: nothing before the SDK is ready, then the label's dot cycle and the progress bar while
// the main scene loads in the background at high priority, and normal priority once it is in.
#include <gmock/gmock.h>

#include "game/boot/loading_scene.h"
#include "game/boot/register_boot_types.h"
#include "game/flow/register_flow_types.h"
#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/data/scene_loader.h"
#include "platform/sdk/recording_backend.h"
#include "platform/ui/register_ui_types.h"
#include "support/data_fixture.h"

namespace tl::testing {

using namespace ::tl::game;

namespace {

class Loading : public DataTest {
 protected:
  Loading() {
    ui::RegisterUiTypes();
    RegisterFlowTypes();
    RegisterBootTypes();
    Write("scenes/loading.json", R"({"name": "Loading", "objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "label", "name": "Label", "rect": {"sizeDelta": [600, 120]},
         "components": [{"type": "Text", "text": "Loading"}]},
        {"id": "bar", "name": "Bar", "components": [{"type": "Image", "fillAmount": 0.25}]},
        {"name": "Loader", "components": [{"type": "LoadingScene", "fillBar": {"ref": "bar", "component": "Image"},
                                           "loadingText": {"ref": "label", "component": "Text"}}]}]}]})");
    std::string objects = R"({"name": "Main Thing", "components": [{"type": "MovementController"}]})";
    for (int i = 0; i < 500; ++i) objects += R"(, {"name": "Filler", "components": [{"type": "MovementController"}]})";
    Write("scenes/main.json", R"({"name": "Main", "objects": [)" + objects + "]}");
  }

  void UseBuildList(std::vector<std::string> scenes) {
    project.buildList = std::move(scenes);
    data::UseProject(project);
  }
  data::SceneLoader& Loader() { return World().System<data::SceneLoader>(); }
  std::string Label() { return Find("Label")->GetComponent<ui::Text>()->text; }
};

TEST_F(Loading, LabelCyclesItsDotsFromTheSdksReadyCall) {
  // Without a main scene in the build list the loading scene stays up, so its label can be watched.
  UseBuildList({"scenes/loading.json"});
  auto& sdk = quorvex::UseBackend<quorvex::RecordingBackend>(false);
  ASSERT_TRUE(Loader().LoadSceneNow(0));
  Advance(1.0);
  EXPECT_EQ(sdk.initializeCalls, 1);
  EXPECT_EQ(Label(), "Loading");
  EXPECT_EQ(Find("Bar")->GetComponent<ui::Image>()->fillAmount, 0.25f);
  EXPECT_FALSE(Loader().Loading());

  sdk.BecomeReady();
  const double ready = World().Time();
  std::vector<std::pair<double, std::string>> changes;
  std::string shown = Label();
  while (World().Time() < ready + 2.2) {
    Step();
    if (Label() != shown) changes.emplace_back(World().Time() - ready, shown = Label());
  }
  const std::pair<double, std::string> expected[] = {{0.5, "Loading.."}, {1.0, "Loading..."}, {1.5, "Loading."}, {2.0, "Loading.."}};
  ASSERT_EQ(changes.size(), std::size(expected));
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_NEAR(changes[i].first, expected[i].first, frameStep) << i;
    EXPECT_EQ(changes[i].second, expected[i].second) << i;
  }
}

TEST_F(Loading, BarNeverShowsOneAndTheMainSceneReplacesTheLoadingScene) {
  UseBuildList({"scenes/loading.json", "scenes/main.json"});
  quorvex::UseBackend<quorvex::RecordingBackend>();  // ready at once, inside the initialisation request
  Loader().SetLockstep(true);  // 400 of the main scene's 1002 objects and components a frame
  ASSERT_TRUE(Loader().LoadSceneNow(0));
  EXPECT_TRUE(Loader().Loading());
  EXPECT_EQ(Loader().BackgroundLoadingPriority(), data::ThreadPriority::High);

  Ref<ui::Image> bar = Find("Bar")->GetComponent<ui::Image>();
  std::vector<float> fills{bar->fillAmount};
  for (int frame = 0; frame < 10 && Find("Loader"); ++frame) {
    Step();
    if (bar) fills.push_back(bar->fillAmount);
  }
  ASSERT_NE(Find("Main Thing"), nullptr);
  EXPECT_EQ(Find("Loader"), nullptr);
  // 0 at the ready call, then the share built after one and two frames; in the third frame the build
  // completes, the routine stops before it would show 1, and the loading scene goes.
  EXPECT_THAT(fills, ::testing::ElementsAre(0.0f, ::testing::FloatNear(0.9f * 400 / 1002, 1e-5f),
                                            ::testing::FloatNear(0.9f * 800 / 1002, 1e-5f)));
  EXPECT_EQ(Loader().BackgroundLoadingPriority(), data::ThreadPriority::Normal);
  EXPECT_EQ(World().ActiveScene().BuildIndex(), 1);
}

}  // namespace
}  // namespace tl::testing
