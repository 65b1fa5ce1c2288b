#pragma once
// A console built in code: its label and content rectangle live on an object of their own, so they outlive
// the console when a test destroys it.
#include <functional>
#include <string>

#include "game/devtools/on_screen_console.h"
#include "platform/render/font_library.h"
#include "platform/ui/markup.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless_fixture.h"

namespace tl::game {

class ConsoleTest : public testing::HeadlessTest {
 protected:
  ConsoleTest() {
    SceneObject& view = World().CreateObject("view");
    content = &view.AddComponent<ui::RectTransform>();
    content->sizeDelta = {500.0f, 0.0f};
    label = &World().CreateObject("label", &view).AddComponent<ui::Text>();
    label->wrap = false;
  }

  /// A console with its designer values set by `configure` before it is created.
  OnScreenConsole& MakeConsole(const std::function<void(OnScreenConsole&)>& configure = {}) {
    SceneObject& root = World().BeginBuild("console");
    OnScreenConsole& console = root.AddComponent<OnScreenConsole>();
    console._text = label;
    console._content = content;
    if (configure) configure(console);
    World().EndBuild(root);
    return console;
  }

  /// What the label shows, without its markup.
  std::string Shown() const { return ui::StripMarkup(label->text); }

  ui::RectTransform* content = nullptr;
  ui::Text* label = nullptr;
};

}  // namespace tl::game
