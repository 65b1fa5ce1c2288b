// Scenes by build index: a load replaces the open scenes at a frame boundary, the background load reports
// progress and completion, and a failed load leaves the open scene as it was.
#include <chrono>
#include <functional>

#include "platform/core/runtime.h"
#include "platform/data/data.h"
#include "platform/data/scene_loader.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

std::vector<std::string> gJournal;

class Witness : public Component {
 public:
  static void Describe(TypeBuilder<Witness>& type) { type.Field("tag", &Witness::tag); }
  void OnCreate() override { gJournal.push_back("create " + tag); }
  void OnDestroyed() override { gJournal.push_back("destroy " + tag); }
  void Completed(data::AsyncOperation& operation) {
    gJournal.push_back("completed at " + std::to_string(operation.Progress()));
  }
  std::string tag;
};

// A system made by a creation hook while the frame's systems take their turns (the new scene's hooks run
// inside the loader's turn).
class Counter final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 100;
  explicit Counter(Runtime&) {}
  void LateFrame() override { ++lateFrames; }
  int lateFrames = 0;
};

class SystemMaker : public Component {
 public:
  void OnCreate() override { GetRuntime().System<Counter>(); }
};

class SceneLoading : public DataTest {
 protected:
  SceneLoading() {
    Registry::Register<Witness>("Witness");
    Registry::Register<SystemMaker>("SystemMaker");
    gJournal.clear();
    project.buildList = {"scenes/one.json", "scenes/two.json"};
    data::UseProject(project);
    Write("scenes/one.json", R"({"name": "One", "objects": [{"name": "A", "components": [{"type": "Witness", "tag": "one"}]}]})");
    std::string many;
    for (int i = 0; i < 300; ++i) many += R"(, {"name": "Filler", "components": [{"type": "Probe"}]})";
    Write("scenes/two.json", R"({"name": "Two", "objects": [{"name": "B", "components": [{"type": "Witness", "tag": "two"}, {"type": "SystemMaker"}]})" +
                                 many + "]}");
  }
  data::SceneLoader& Loader() { return World().System<data::SceneLoader>(); }
  /// Frames run far faster than a worker thread starts: steps until `done`, giving the reader some seconds.
  void StepUntil(const std::function<bool()>& done, const std::function<void()>& beforeEachFrame = [] {}) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      beforeEachFrame();
      Step();
    }
  }
};

TEST_F(SceneLoading, BackgroundLoadSwapsScenesAtAFrameBoundary) {
  ASSERT_TRUE(Loader().LoadSceneNow(0));
  Step();
  int loaded = 0;
  Loader().AddSceneLoadedListener([&](Scene& scene) {
    ++loaded;
    EXPECT_EQ(scene.Name(), "Two");
  });
  Loader().SetBackgroundLoadingPriority(data::ThreadPriority::Low);
  auto operation = Loader().LoadSceneAsync(1);
  operation->completed.AddListener(Find("A")->GetComponent<Witness>(), &Witness::Completed);

  std::vector<float> progress;
  StepUntil([&] { return operation->IsDone(); }, [&] { progress.push_back(operation->Progress()); });
  ASSERT_TRUE(operation->IsDone());
  EXPECT_FALSE(operation->Failed());
  EXPECT_EQ(operation->Progress(), 1.0f);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
  for (float p : progress) EXPECT_LT(p, 1.0f);

  // Completion comes while the old scene is still there; it goes before the new scene's hooks run.
  EXPECT_EQ(gJournal, (std::vector<std::string>{"create one", "completed at 1.000000", "destroy one", "create two"}));
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(World().Scenes().size(), 1u);
  EXPECT_EQ(World().ActiveScene().Name(), "Two");
  EXPECT_EQ(World().ActiveScene().BuildIndex(), 1);
  EXPECT_EQ(ObjectCount(), 301u);
  Step(2);
  EXPECT_EQ(World().System<Counter>().lateFrames, 2);
}

TEST_F(SceneLoading, LoadByIndexReplacesAtTheEndOfTheFrame) {
  ASSERT_TRUE(Loader().LoadSceneNow(0));
  auto operation = Loader().LoadScene(1);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_NE(Find("A"), nullptr);
  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(Find("A"), nullptr);
  EXPECT_NE(Find("B"), nullptr);
  EXPECT_EQ(World().ActiveScene().Name(), "Two");
}

TEST_F(SceneLoading, AFailedLoadLeavesTheOpenSceneAsItWas) {
  Write("scenes/two.json", R"({"objects": [{"name": "B", "components": [{"type": "Probe", "speed": true}]}]})");
  ASSERT_TRUE(Loader().LoadSceneNow(0));
  const int errorsBefore = data::ErrorCount();
  auto operation = Loader().LoadSceneAsync(1);
  StepUntil([&] { return !Loader().Loading(); });
  Step();
  EXPECT_TRUE(operation->Failed());
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(data::ErrorCount(), errorsBefore + 1);
  EXPECT_EQ(LastError(), FileOf("scenes/two.json") + ": B: Probe.speed: expected a number, got a bool");
  ASSERT_EQ(World().Scenes().size(), 1u);
  EXPECT_EQ(World().ActiveScene().Name(), "One");
  EXPECT_EQ(ObjectCount(), 1u);

  auto missing = Loader().LoadSceneAsync(5);
  EXPECT_TRUE(missing->Failed());
  EXPECT_EQ(LastError(), "There is no scene with build index 5 in the build list");
}

}  // namespace
}  // namespace tl::testing
