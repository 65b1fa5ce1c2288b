/*
 * Turns a designer's list of listeners into callables without parameters, with the method and its
 * constant arguments already bound. ReadListeners passes each array item to ReadListener, which
 * checks the shape, finds the type and method, and binds the arguments. A target is called
 * directly, while a service goes through ServiceCall and is looked up at call time. Failures
 * return false, with context put in front of the error on the way out.
 */
#include "platform/core/fields.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace tl {

namespace detail {
namespace {

constexpr const char* kListenerShape =
    "expected {\"target\": a component reference or \"service\": a type name, \"method\": a name, "
    "\"arguments\"?: [values]}";

// The constant arguments as written; none when left out.
bool ReadArguments(const FieldValue& item, std::vector<FieldValue>& out, std::string& error) {
  const FieldValue* arguments = item.Member("arguments");
  if (!arguments) return true;
  if (!Expect(*arguments, FieldValue::Kind::Array, "an array of arguments", error)) return false;
  out = arguments->items;
  return true;
}

// A call of the first active component of `type` in the open scenes, found again once it is gone.
std::function<void()> ServiceCall(const TypeInfo& type, const std::string& method, BoundCall bound) {
  // Held by shared_ptr so that copies of the returned std::function share one cached component
  // instead of each searching for it.
  auto found = std::make_shared<Ref<Component>>();
  // The type is captured by reference, so its TypeInfo must outlive the call.
  return [&type, method, bound = std::move(bound), found] {
    if (!*found) {
      Runtime* runtime = Runtime::Current();
      *found = runtime ? runtime->FindFirstComponentOfType(type.type) : nullptr;
    }
    if (Component* service = found->Get()) bound(*service);
    else log::Error("No active " + type.name + " in the open scenes to call " + method + " on");
  };
}

bool ReadListener(const FieldValue& item, BoundListener& out, std::string& error) {
  const FieldValue* target = item.Member("target");
  const FieldValue* service = item.Member("service");
  const FieldValue* method = item.Member("method");
  // The two null tests are equal when both target and service are given or both are left out, so
  // exactly one must be present.
  if (item.kind != FieldValue::Kind::Object || (target == nullptr) == (service == nullptr) || !method ||
      method->kind != FieldValue::Kind::String) {
    error = kListenerShape;
    return false;
  }
  const TypeInfo* type = nullptr;
  if (target) {
    out.target = target->kind == FieldValue::Kind::ComponentRef ? target->component : nullptr;
    if (!out.target) {
      error = "the target must be a component reference";
      return false;
    }
    type = Registry::Of(*out.target);
  } else {
    if (!Expect(*service, FieldValue::Kind::String, "a type name for the service", error)) return false;
    type = Registry::Find(service->text);
    if (!type || type->isAsset) {
      error = "unknown component type \"" + service->text + "\"";
      return false;
    }
  }
  const MethodInfo* info = type ? type->FindMethod(method->text) : nullptr;
  if (!info) {
    error = "no method \"" + method->text + "\" on " + (type ? type->name : std::string("that component"));
    return false;
  }
  std::vector<FieldValue> arguments;
  if (!ReadArguments(item, arguments, error)) return false;
  BoundCall bound = info->bind(arguments, error);
  if (!bound) {
    error = type->name + "." + info->name + ": " + error;
    return false;
  }
  out.key = method->text;
  if (out.target) {
    // This holds a plain pointer. The event codec also passes out.target to AddListener, and Raise
    // uses it to skip a released component.
    out.call = [component = out.target, bound = std::move(bound)] { bound(*component); };
  } else {
    out.call = ServiceCall(*type, method->text, std::move(bound));
  }
  return true;
}

}  // namespace

bool ReadListeners(const FieldValue& v, std::vector<BoundListener>& out, std::string& error) {
  if (!Expect(v, FieldValue::Kind::Array, "an array of listeners", error)) return false;
  for (size_t i = 0; i < v.items.size(); ++i) {
    BoundListener listener;
    if (!ReadListener(v.items[i], listener, error)) {
      error = "listener " + std::to_string(i) + ": " + error;
      return false;
    }
    // Earlier listeners stay in out after a failure: if item 2 is bad, out has gained items 0 and
    // 1 and the error starts with "listener 2: ".
    out.push_back(std::move(listener));
  }
  return true;
}

}  // namespace detail

}  // namespace tl
