#pragma once
// Turns Bullet's contact manifolds into our callbacks. After each step it finds which collider pairs touch
// (solid pairs: any contact point; trigger pairs: a point of real overlap), compares them with the pairs of
// the step before, and queues trigger exits, then trigger enters and contact begins, in a stable order.
// A collider that leaves the world drops its pairs silently: no exit is reported for it.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"

class btDispatcher;
class btPersistentManifold;

namespace tl::physics_detail {

class WorldImpl;

/// Makes contact points carry the ids of the two colliders that touch, and combines their materials. Bullet
/// keeps this hook process-wide; it acts only on our collision objects.
void InstallContactHook();

class ContactTracker {
 public:
  void Collect(WorldImpl& world, btDispatcher& dispatcher);
  void Deliver();
  void Forget(uint32_t colliderId);
  /// The colliders took new ids, `newIds[old]`, in the same order.
  void Renumber(const std::vector<uint32_t>& newIds);

 private:
  struct Touch {
    uint64_t key;  // lower collider id in the high half
    bool trigger;
  };
  struct Seen {
    uint64_t key;
    bool trigger;
    const btPersistentManifold* manifold;
    bool lowIsBody0;  // whether the lower-id collider is the manifold's first body
  };
  enum class Kind { Exit, Enter, Begin };
  struct Pending {
    Kind kind;
    Ref<Collider> low;
    Ref<Collider> high;
    std::vector<ContactPoint> points;  // as seen from `low`
    Vec3 relativeVelocity{0.0f};       // of `low` minus `high`
  };

  Pending BeginOf(WorldImpl& world, const Seen* first, const Seen* last);
  template <class Call>
  static void SendTo(Collider& collider, Call&& call);

  std::vector<Touch> touching_;
  std::vector<Seen> seen_;
  std::vector<Pending> pending_;
};

}  // namespace tl::physics_detail
