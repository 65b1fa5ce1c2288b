/*
 * Follows a single pointer, the first touch or else the mouse, and turns it into clicks, scroll
 * drags and text focus. ReadInput picks the source each frame and calls Press, Move, Release or
 * Cancel, which share the button, scroll view and field found at the press. Those are held through
 * Ref and tested for null at each use, since a widget can go away in the middle of a press.
 * HitTest finds what lies under a point, both for these steps and for the over-interface test
 * handed to Input.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace tl::ui {

namespace {

/// Pointer travel, in pixels, after which a press on a scroll view becomes a drag.
constexpr float kDragThreshold = 10.0f;

// All four edges count as inside, so a point on the border shared by two rectangles hits both and
// the one drawn later wins.
bool Contains(const render::ScreenRect& r, Vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

/// Depth first in drawing order, so the last hit is the topmost.
void HitIn(SceneObject& object, Vec2 point, SceneObject*& hit) {
  // An inactive object takes its whole subtree out of the test, while an image that doesn't catch
  // the pointer still lets its children be tested.
  if (!object.ActiveInHierarchy()) return;
  const Image* image = object.GetComponent<Image>();
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (image && rect && image->Enabled() && image->raycastTarget && Contains(rect->ScreenRect(), point)) hit = &object;
  for (SceneObject* child : object.Children()) HitIn(*child, point, hit);
}

}  // namespace

// The callback captures `this`, which is why the destructor has to clear it.
EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {
  Input::Of(runtime).SetOverInterfaceTest([this](int fingerId) { return IsFingerOverInterface(fingerId); });
}

EventSystem::~EventSystem() {
  if (Input* input = runtime_.FindSystem<Input>()) input->SetOverInterfaceTest(nullptr);
}

EventSystem& EventSystem::Of(Runtime& runtime) { return runtime.System<EventSystem>(); }

// One `hit` is carried through the canvases in drawing order, so a hit on a later canvas replaces
// one on an earlier canvas.
SceneObject* EventSystem::HitTest(Vec2 screenPoint) const {
  SceneObject* hit = nullptr;
  for (Canvas* canvas : OpenCanvases(runtime_)) HitIn(canvas->Object(), screenPoint, hit);
  return hit;
}

bool EventSystem::IsFingerOverInterface(int fingerId) const {
  const Input& input = Input::Of(runtime_);
  if (fingerId == Input::kMouseFingerId) return IsOverInterface(input.MousePosition());
  for (const Touch& touch : input.Touches())
    if (touch.fingerId == fingerId) return IsOverInterface(touch.position);
  return false;
}

// The hit element may be a child of the widget, so each widget is looked up through the parents.
// One press can hold both a button and a scroll view around it; Move decides which of them gets
// it.
void EventSystem::Press(Vec2 point) {
  pointerDown_ = true;
  dragging_ = false;
  pressPoint_ = point;
  SceneObject* hit = HitTest(point);
  Button* button = hit ? hit->GetComponentInParent<Button>() : nullptr;
  if (button && (!button->interactable || !button->IsActiveAndEnabled())) button = nullptr;
  pressed_ = button;
  if (button) button->pressed_ = true;
  scrolling_ = hit ? hit->GetComponentInParent<ScrollView>() : nullptr;
  InputField* field = hit ? hit->GetComponentInParent<InputField>() : nullptr;
  // Pressing the field that already has focus doesn't end its editing; pressing anything else, or
  // nothing, does.
  if (InputField* previous = focused_.Get(); previous && previous != field) previous->EndEdit();
  focused_ = field;
  if (field) field->Focus();
}

void EventSystem::Move(Vec2 point) {
  ScrollView* view = scrolling_.Get();
  if (!view) return;
  // Travel is measured from the press point, not from the last frame, so a slow drag also counts:
  // from (100, 100) to (106, 108) is exactly 10 and starts it. Once started, the drag lasts until
  // the release even if the pointer comes back.
  if (!dragging_ && glm::distance(point, pressPoint_) >= kDragThreshold) {
    dragging_ = true;
    view->BeginDrag(pressPoint_);
    if (Button* button = pressed_.Get()) button->pressed_ = false;
    pressed_ = nullptr;  // a drag clicks nothing
  }
  if (dragging_) view->Drag(point, static_cast<float>(runtime_.DeltaTime()));
}

void EventSystem::Release(Vec2 point) {
  pointerDown_ = false;
  if (ScrollView* view = scrolling_.Get(); view && dragging_) view->EndDrag();
  scrolling_ = nullptr;
  dragging_ = false;
  Button* button = pressed_.Get();
  pressed_ = nullptr;
  // The press state is already cleared here, so listeners run by `onClick` below find no press in
  // progress.
  if (!button) return;
  button->pressed_ = false;
  SceneObject* hit = HitTest(point);
  if (!hit || hit->GetComponentInParent<Button>() != button) return;
  // Checked again because the button may have been disabled since the press.
  if (button->interactable && button->IsActiveAndEnabled()) button->onClick.Raise();
}

// Ends the press as Release does but without a click; a focused field keeps its focus.
void EventSystem::Cancel() {
  if (Button* button = pressed_.Get()) button->pressed_ = false;
  if (ScrollView* view = scrolling_.Get(); view && dragging_) view->EndDrag();
  pressed_ = nullptr;
  scrolling_ = nullptr;
  dragging_ = false;
  pointerDown_ = false;
}

void EventSystem::ReadInput() {
  const Input& input = Input::Of(runtime_);
  // Touch 0 is the pointer while a finger is down; the mouse otherwise.
  if (input.TouchCount() > 0) {
    const Touch& touch = input.Touches()[0];
    switch (touch.phase) {
      case TouchPhase::Began: Press(touch.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Move(touch.position); break;
      case TouchPhase::Ended: Release(touch.position); break;
      case TouchPhase::Cancelled: Cancel(); break;
    }
  } else {
    // A press and release within one frame run both Press and Release here, so a quick click isn't
    // lost. `pointerDown_` keeps out a held or released mouse button whose press was not taken
    // here.
    if (input.MouseButtonPressed()) Press(input.MousePosition());
    else if (input.MouseButtonHeld() && pointerDown_) Move(input.MousePosition());
    if (input.MouseButtonReleased() && pointerDown_) Release(input.MousePosition());
  }
  // Runs after the pointer step, so a field focused this frame already receives this frame's text.
  if (InputField* field = focused_.Get()) {
    const Keyboard& keys = runtime_.Keys();
    field->TakeKeys(input.TypedText(), keys.WasPressed(Key::Backspace), keys.WasPressed(Key::Enter));
    if (!field->IsFocused()) focused_ = nullptr;
  }
}

}  // namespace tl::ui
