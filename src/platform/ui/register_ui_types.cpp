/*
 * Enters the interface component types in the Registry, each under a string that is written out
 * separately from the C++ name, so renaming a class does not by itself change its registered name.
 */
#include "platform/ui/register_ui_types.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace tl::ui {

void RegisterUiTypes() {
  Registry::Register<Canvas>("Canvas");
  Registry::Register<RectTransform>("RectTransform");
  Registry::Register<Image>("Image");
  Registry::Register<Text>("Text");
  Registry::Register<Button>("Button");
  Registry::Register<ScrollView>("ScrollView");
  Registry::Register<InputField>("InputField");
}

}  // namespace tl::ui
