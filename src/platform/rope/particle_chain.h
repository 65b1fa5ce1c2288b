#pragma once
// One particle rope's state: particles numbered from the start (the truck) to the end (the hook), the rest
// lengths of the links between neighbours, and the length cursor that grows or shrinks the rope next to its
// start. Pure maths; the rope component owns one and the solver steps it.
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace tl::rope {

class ParticleChain {
 public:
  /// Lays `restLength` of rope along the straight line from `start` to `end`, one particle every `spacing`
  /// world units (the link next to the start takes the remainder). `startGroup` and `endGroup` particles at
  /// each end are pinned by attachments: the cursor works between the start group and the rest.
  void Layout(const Vec3& start, const Vec3& end, float restLength, float spacing, size_t startGroup = 1,
              size_t endGroup = 1);

  /// Total rest length, exactly as last set.
  float RestLength() const { return restLength_; }
  /// Sets the total rest length (at least 0). Particles are inserted or removed next to the start group, so
  /// the end group keeps its particles (and its attachment).
  void SetRestLength(float length);
  /// How much the rest length changed since the last solver step (the solver spreads it over the step).
  float RestChangeSinceStep() const { return restLength_ - steppedRest_; }
  void MarkStepped() { steppedRest_ = restLength_; }

  size_t Count() const { return position.size(); }
  size_t LinkCount() const { return position.empty() ? 0 : position.size() - 1; }
  /// Rest length of the link between particle `link` and `link + 1`.
  float LinkRest(size_t link) const;
  /// The link whose rest length the cursor changes (between the start group and the first free particle).
  size_t CursorLink() const { return startGroup_ - 1; }
  /// Changes the pinned group sizes (clamped so that the groups do not overlap).
  void SetGroups(size_t startGroup, size_t endGroup);

  /// World positions and velocities, start to end.
  std::vector<Vec3> position;
  std::vector<Vec3> velocity;

 private:
  size_t MinParticles() const { return startGroup_ + endGroup_; }
  float CursorRemainder() const;
  void InsertAfterStartGroup();
  void RemoveAfterStartGroup();
  void Rebalance();

  float restLength_ = 0.0f;
  float steppedRest_ = 0.0f;
  float spacing_ = 0.25f;
  size_t startGroup_ = 1;
  size_t endGroup_ = 1;
};

}  // namespace tl::rope
