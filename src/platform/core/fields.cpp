#include "platform/core/fields.h"

#include "platform/core/registry.h"

namespace tl {

bool FieldCodec<Event<>>::Read(const FieldValue& v, Event<>& out, std::string& error) {
  if (!detail::Expect(v, FieldValue::Kind::Array, "an array of listeners", error)) return false;
  for (size_t i = 0; i < v.items.size(); ++i) {
    const FieldValue& item = v.items[i];
    const std::string where = "listener " + std::to_string(i) + ": ";
    const FieldValue* target = item.Member("target");
    const FieldValue* method = item.Member("method");
    if (item.kind != FieldValue::Kind::Object || !target || !method || method->kind != FieldValue::Kind::String) {
      error = where + "expected {\"target\": a component reference, \"method\": a name}";
      return false;
    }
    Component* component = target->kind == FieldValue::Kind::ComponentRef ? target->component : nullptr;
    if (!component) {
      error = where + "the target must be a component reference";
      return false;
    }
    const TypeInfo* type = Registry::Of(*component);
    const MethodInfo* info = type ? type->FindMethod(method->text) : nullptr;
    if (!info) {
      error = where + "no method \"" + method->text + "\" on " + (type ? type->name : std::string("that component"));
      return false;
    }
    auto call = info->call;
    out.AddListener(component, method->text, [component, call] { call(*component); });
  }
  return true;
}

}  // namespace tl
