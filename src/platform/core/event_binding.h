#pragma once
// Scene-data wiring of an event to methods: "when event `event` of `source` (or of the first active
// `service` in the open scenes) is raised, make these calls". The event is a registered one (TypeBuilder::
// Event); each call is a registered method with constant arguments, checked at load:
//
//   {"type": "EventBinding", "service": "GameController", "event": "onComplete",
//    "calls": [{"service": "UIController", "method": "SetStars", "arguments": [3]}]}
//
// It listens while enabled and active; a service is looked up when it starts listening.
#include <string>

#include "platform/core/registry.h"

namespace tl {

class EventBinding final : public Component {
 public:
  static void Describe(TypeBuilder<EventBinding>& type);

  /// The component whose event is heard (a reference in the same file); or leave it out and name a service.
  Ref<Component> source;
  /// The registered type of the component whose event is heard, found in the open scenes.
  std::string service;
  /// The registered event's name on that type.
  std::string event;
  /// What is called, in order, each time the event is raised.
  Event<> calls;

  void OnEnable() override { Listen(); }
  void Start() override;
  void OnDisable() override;

  /// Whether it is listening to its event now.
  bool Listening() const { return static_cast<bool>(heard_); }

 private:
  bool Check(std::string& error) const;
  /// The registered type of the event's owner, or nullptr.
  const TypeInfo* SourceType() const;
  void Listen();

  Ref<Component> heard_;
};

}  // namespace tl
