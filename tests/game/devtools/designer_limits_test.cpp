// Designer values the developer tools cannot work with are data errors at load: a console that keeps no
// entry, meters that average over no frame.
#include "game/devtools/register_devtools_types.h"
#include "platform/data/data.h"
#include "platform/ui/register_ui_types.h"
#include "support/data_fixture.h"

namespace tl::testing {
namespace {

// Writes one small scene file per bad value, builds it and compares the loader's error with the
// full expected text. The constructor registers the UI types and the developer tools' types,
// because the scenes name components of both groups. The rows differ in the file name, the first
// component and the error, so a failing row points at a single limit.
class DesignerLimits : public DataTest {
 protected:
  DesignerLimits() {
    ui::RegisterUiTypes();
    game::RegisterDevtoolsTypes();
  }
};

TEST_F(DesignerLimits, CountsBelowOneAreDataErrors) {
  struct Case {
    const char* file;
    const char* component;
    const char* error;
  };
  // Follows the component text of a row, which is why the rows end in a comma; the brace that
  // closes the component comes with the rest of the scene below.
  const char* const kLabel = R"("_text": {"ref": "label", "component": "Text"})";
  const Case cases[] = {
      {"console", R"({"type": "OnScreenConsole", "_maxLogs": 0, "_content": {"ref": "label", "component": "RectTransform"}, )",
       "Tools: OnScreenConsole._maxLogs: must be at least 1, got 0"},
      {"fps", R"({"type": "FPSMeter", "_filterSize": 0, )", "Tools: FPSMeter._filterSize: must be at least 1, got 0"},
      {"split", R"({"type": "FrameTimeMeter", "_filterSize": -3, )",
       "Tools: FrameTimeMeter._filterSize: must be at least 1, got -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const std::string scene = std::string("scenes/") + c.file + ".json";
    Write(scene, std::string(R"({"objects": [{"name": "Tools", "components": [)") + c.component + kLabel +
                     R"(}], "children": [{"id": "label", "name": "Label", "rect": {},
                     "components": [{"type": "Text"}]}]}]})");
    EXPECT_FALSE(data::BuildScene(World(), scene));
    // The whole message is compared: the path of the scene, then object, component and field, then
    // the refused value.
    EXPECT_EQ(LastError(), Root() + "/" + scene + ": " + c.error);
  }
}

}  // namespace
}  // namespace tl::testing
