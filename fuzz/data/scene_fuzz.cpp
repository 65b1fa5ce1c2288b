// libFuzzer entry point for the scene loader: any bytes as a scene file, read, compiled and built. Bad data
// must come back as a data error (never a crash, a hang or a half-built tree left alive).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/document.h"
#include "platform/data/plan_builder.h"
#include "platform/data/plan_compiler.h"

namespace {

using namespace tl;

enum class Mood : int32_t { Calm = 0, Busy = 1 };

struct Row {
  int32_t count = 0;
  SceneObject* target = nullptr;
  static void Describe(RecordBuilder<Row>& record) { record.Field("count", &Row::count).Field("target", &Row::target); }
};

// One field of every kind the codecs read.
class Probe final : public Component {
 public:
  static void Describe(TypeBuilder<Probe>& type) {
    type.Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("mood", &Probe::mood)
        .Field("other", &Probe::other)
        .Field("rows", &Probe::rows)
        .Field("onPing", &Probe::onPing)
        .Method("Ping", &Probe::Ping);
  }
  void Ping() {}
  float speed = 0;
  std::string label;
  Vec3 offset{0};
  Quat turn{1, 0, 0, 0};
  Mood mood = Mood::Calm;
  Ref<Probe> other;
  std::vector<Row> rows;
  Event<> onPing;
};

class Needy final : public Component {
 public:
  static void Describe(TypeBuilder<Needy>& type) { type.Field("probe", &Needy::probe).Required(); }
  Probe* probe = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool ready = [] {
    log::SetStderr(false);
    Registry::Register<Probe>("Probe");
    Registry::Register<Needy>("Needy");
    return true;
  }();
  (void)ready;
  // No file exists under this folder: asset and template references are dangling.
  data::AssetLibrary library("/nonexistent-towline-assets");
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  data::BuildPlan plan;
  try {
    data::PlanCompiler compiler(library);
    compiler.AddScene(data::ParseDocument("fuzz.json", "fuzz.json", text));
    plan = compiler.Finish();
  } catch (const data::DataError&) {
    return 0;
  }
  Runtime runtime;
  data::PlanBuilder builder(plan, runtime, nullptr, &runtime.ActiveScene());
  try {
    builder.Step(plan.Steps());
    builder.Finish();
  } catch (const data::DataError&) {
    builder.Abandon();
  }
  runtime.Frame(1.0 / 60.0);
  return 0;
}
