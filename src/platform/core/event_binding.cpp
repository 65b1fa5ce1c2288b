/*
 * Hears one registered event of another component and raises its own calls in response. Check
 * tests the wiring against the registry alone, so a service need not exist yet. Listen finds the
 * owner and adds a callback, and heard_ keeps that owner so that OnDisable removes the callback
 * from the same object. Both OnEnable and Start try to listen, and the second try does nothing
 * once heard_ is set.
 */
#include "platform/core/event_binding.h"

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace tl {

namespace {
constexpr const char* kListenerKey = "EventBinding";
}

void EventBinding::Describe(TypeBuilder<EventBinding>& type) {
  type.Field("source", &EventBinding::source)
      .Field("service", &EventBinding::service)
      .Field("event", &EventBinding::event).Required()
      .Field("calls", &EventBinding::calls)
      .Check([](EventBinding& binding, std::string& error) { return binding.Check(error); });
}

const TypeInfo* EventBinding::SourceType() const {
  if (Component* owner = source.Get()) return Registry::Of(*owner);
  return Registry::Find(service);
}

bool EventBinding::Check(std::string& error) const {
  if (source.Get() && !service.empty()) {
    error = "give either \"source\" or \"service\", not both";
    return false;
  }
  const TypeInfo* type = SourceType();
  if (!type || type->isAsset) {
    error = service.empty() ? "needs a \"source\" or a \"service\"" : "unknown component type \"" + service + "\"";
    return false;
  }
  if (!type->FindEvent(event)) {
    error = "no event \"" + event + "\" on " + type->name;
    return false;
  }
  return true;
}

void EventBinding::Listen() {
  if (heard_) return;
  const TypeInfo* type = SourceType();
  const EventInfo* info = type ? type->FindEvent(event) : nullptr;
  Component* owner = source.Get();
  if (!owner && type) owner = GetRuntime().FindFirstComponentOfType(type->type);
  if (!info || !owner) return;
  // The pair of this and kListenerKey identifies the listener, so OnDisable must pass the same
  // two.
  info->add(*owner, this, kListenerKey, [this] { calls.Raise(); });
  heard_ = owner;
}

void EventBinding::Start() {
  Listen();  // a service made after this binding was enabled
  if (!heard_) log::Error("EventBinding on " + Object().Name() + ": no " + (service.empty() ? "source" : service) +
                          " to hear " + event + " of");
}

void EventBinding::OnDisable() {
  Component* owner = heard_.Get();
  const TypeInfo* type = owner ? Registry::Of(*owner) : nullptr;
  if (const EventInfo* info = type ? type->FindEvent(event) : nullptr) info->remove(*owner, this, kListenerKey);
  // Cleared even when there was no owner left to remove from; otherwise the next Listen would
  // return early.
  heard_ = nullptr;
}

}  // namespace tl
