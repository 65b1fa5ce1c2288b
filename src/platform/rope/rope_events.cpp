#include "platform/rope/rope_events.h"

namespace tl {

void RopeEvents::Post(EngineObject& owner, std::function<void()> deliver) {
  pending_.push_back({LifeHold(owner.LifeBlock()), std::move(deliver)});
}

void RopeEvents::PhysicsCallbacks() {
  // Listeners may post again (or step nothing); deliver only what this step made.
  std::vector<Pending> due;
  due.swap(pending_);
  for (Pending& p : due)
    if (p.owner.Alive()) p.deliver();
}

}  // namespace tl
