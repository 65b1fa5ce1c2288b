/*
 * Turns creation, enabling and object activity into hooks that fire once per change, and hands
 * routines and timed calls to the runtime under this component's name. SetEnabled leads to GoLive
 * or GoDormant, where the flags decide whether a hook is due. Create has to run first, because
 * GoLive ignores a component that is not created.
 */
#include "platform/core/component.h"

#include "platform/core/runtime.h"

namespace tl {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Runtime& Component::GetRuntime() const { return object_->GetRuntime(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) GoLive();
  else GoDormant();
}

void Component::Create() {
  if (created_) return;
  created_ = true;
  OnCreate();
}

void Component::GoLive() {
  if (!created_ || !enabled_ || live_ || destroyRequested_ || !object_->ActiveInHierarchy()) return;
  // Set before the hook, so an OnEnable that calls SetEnabled(false) still gets its matching
  // OnDisable.
  live_ = true;
  OnEnable();
  if (!started_) GetRuntime().QueueStart(*this);
}

void Component::GoDormant() {
  if (!live_) return;
  live_ = false;
  OnDisable();
}

void Component::StartRoutine(Routine routine) { GetRuntime().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { GetRuntime().StopRoutines(*this); }
void Component::Invoke(std::string_view method, double delay) {
  // The zero period marks a single call.
  GetRuntime().Invoke(*this, std::string(method), delay, 0.0);
}
void Component::InvokeRepeating(std::string_view method, double delay, double period) {
  GetRuntime().Invoke(*this, std::string(method), delay, period);
}
void Component::CancelInvoke(std::string_view method) { GetRuntime().CancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return GetRuntime().IsInvoking(*this, method); }

}  // namespace tl
