/*
 * Follows a single press from the ray hit to its release. Update closes a finished press before it
 * looks for a new one, so one frame can deliver both a release and the next press. The source and
 * finger id say whose release to wait for, and the object handles say who is to hear of it.
 */
#include "platform/input/pointer_presses.h"

#include <vector>

#include "platform/camera/camera.h"
#include "platform/core/runtime.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tl {

void PointerPresses::Update(Runtime& runtime, const InputState& state) {
  if (source_ != Source::None && PressEnded(state)) {
    source_ = Source::None;
    for (Ref<SceneObject>& object : pressed_) {
      Deliver(object.Get(), &Component::OnPointerReleased);
      object = nullptr;
    }
  }
  if (source_ != Source::None) return;
  // The mouse goes first, and a touch gets its turn if the mouse did not press or its ray missed.
  // A press that hits nothing leaves the source at None, and sliding onto a collider later starts
  // nothing, since the pressed flag and Began last one frame.
  if (state.Mouse().pressed && Press(runtime, state.Mouse().position)) {
    source_ = Source::Mouse;
  } else if (!state.Touches().empty() && state.Touches().front().phase == TouchPhase::Began &&
             Press(runtime, state.Touches().front().position)) {
    source_ = Source::Finger;
    fingerId_ = state.Touches().front().fingerId;
  }
}

bool PointerPresses::PressEnded(const InputState& state) const {
  if (source_ == Source::Mouse) return !state.Mouse().held;
  for (const Touch& touch : state.Touches())
    if (touch.fingerId == fingerId_) return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
  // A finger no longer in the list also ends the press.
  return true;
}

bool PointerPresses::Press(Runtime& runtime, Vec2 screenPoint) {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  uint32_t mask = ~0u;
  // A negative index means there is no such layer, and the mask keeps all its bits. An index of 2
  // would clear the bit worth 4.
  if (const int ignored = runtime.Layers().NameToLayer("Ignore Raycast"); ignored >= 0) mask &= ~(1u << ignored);
  RaycastHit hit;
  if (!PhysicsWorld::Of(runtime).Raycast(ray.origin, ray.direction, camera->farClipPlane, mask, true, hit) ||
      !hit.collider)
    return false;
  SceneObject& object = hit.collider->Object();
  const Rigidbody* body = hit.collider->AttachedRigidbody();
  pressed_[0] = &object;
  // The second slot stays empty when the body sits on the collider's own object, which would
  // otherwise be told twice.
  pressed_[1] = body && &body->Object() != &object ? &body->Object() : nullptr;
  for (const Ref<SceneObject>& target : pressed_) Deliver(target.Get(), &Component::OnPointerPressed);
  return true;
}

void PointerPresses::Deliver(SceneObject* object, void (Component::*hook)()) {
  if (!object) return;
  // Held by handle: a handler may add or destroy components of the object.
  std::vector<Ref<Component>> components;
  for (const auto& c : object->Components()) components.emplace_back(c.get());
  // Components added by a handler during this loop are not in the list and do not get this call.
  for (const Ref<Component>& c : components)
    if (Component* component = c.Get()) (component->*hook)();
}

}  // namespace tl
