/*
 * Moves a scroll view's content by drags and flicks, and edits an input field's UTF-8 text from
 * typed keys. The scroll position has no copy of its own: it is the content's anchored y. Drag
 * records a velocity, EndDrag leaves it in place, and Update then spends it. An input field's
 * text_ is the master copy, which Refresh pushes to the label after each edit.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/runtime.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace tl::ui {

// --- Scroll view ------------------------------------------------------------------------------------

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
  type.Field("content", &ScrollView::content).Required().Field("deceleration", &ScrollView::deceleration);
}

float ScrollView::MaxScroll() const {
  const RectTransform* viewport = Object().GetComponent<RectTransform>();
  if (!content || !viewport) return 0.0f;
  const float scale = viewport->CanvasScale();
  // Screen heights are in pixels: 1500 against 900 at a canvas scale of 1.5 leaves 400 units to
  // scroll.
  const float overflow = (content->ScreenRect().height - viewport->ScreenRect().height) / scale;
  return std::max(overflow, 0.0f);
}

// The content hangs from the viewport's top: scrolling down raises it.
float ScrollView::Scroll() const { return content ? content->anchoredPosition.y : 0.0f; }

void ScrollView::SetScroll(float scroll) {
  if (content) content->anchoredPosition.y = std::clamp(scroll, 0.0f, MaxScroll());
}

void ScrollView::BeginDrag(Vec2 screenPoint) {
  dragging_ = true;
  lastPoint_ = screenPoint;
  velocity_ = 0.0f;
}

void ScrollView::Drag(Vec2 screenPoint, float deltaTime) {
  if (!dragging_) return;
  const RectTransform* viewport = Object().GetComponent<RectTransform>();
  const float scale = viewport ? viewport->CanvasScale() : 1.0f;
  const float moved = (lastPoint_.y - screenPoint.y) / scale;  // the finger going up carries the content up
  lastPoint_ = screenPoint;
  SetScroll(Scroll() + moved);
  // 20 units in 0.02 seconds make 1000 units per second. A zero time step keeps the earlier
  // velocity instead of dividing by zero.
  if (deltaTime > 0.0f) velocity_ = moved / deltaTime;
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::Update() {
  if (dragging_ || velocity_ == 0.0f) return;
  const float dt = static_cast<float>(GetRuntime().DeltaTime());
  SetScroll(Scroll() + velocity_ * dt);
  // Slowing works on the speed alone and stops at 0, so a flick cannot reverse: 1000 at a
  // deceleration of 3000 becomes 700 after 0.1 seconds.
  const float slowed = std::max(std::abs(velocity_) - deceleration * dt, 0.0f);
  velocity_ = std::copysign(slowed, velocity_);
  // Tested after the move, so a flick that starts at one end can still leave it.
  if (Scroll() <= 0.0f || Scroll() >= MaxScroll()) velocity_ = 0.0f;
}

// --- Input field ------------------------------------------------------------------------------------

namespace {
size_t CodePoints(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts code points,
  // so a two-byte letter counts once.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    const char last = s.back();
    s.pop_back();
    if ((last & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
  type.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("interactable", &InputField::interactable)
      .Field("text", &InputField::text_);
}

void InputField::Start() { Refresh(); }

void InputField::SetText(std::string text) {
  text_ = std::move(text);
  Refresh();
}

void InputField::Focus() {
  if (interactable) focused_ = true;
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Focus goes before the event is raised, so a handler that calls EndEdit again does not raise it
  // twice.
  focused_ = false;
  onEndEdit.Raise(text_);
}

void InputField::TakeKeys(const std::string& typed, bool backspace, bool enter) {
  if (!focused_) return;
  // Backspace comes first, which frees a place under the limit for text typed in the same call.
  if (backspace) PopCodePoint(text_);
  // Typed text arrives whole code points at a time; a limit cuts between them.
  size_t i = 0;
  while (i < typed.size()) {
    size_t next = i + 1;
    while (next < typed.size() && (typed[next] & 0xC0) == 0x80) ++next;
    // A limit of 0 or less means no limit.
    if (characterLimit > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit)) break;
    text_.append(typed, i, next - i);
    i = next;
  }
  Refresh();
  if (enter) EndEdit();
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->Object().SetActive(text_.empty());
}

}  // namespace tl::ui
