#include "platform/rope/particle_chain.h"

#include <algorithm>
#include <cmath>

namespace tl::rope {

namespace {
// The cursor link is kept between these fractions of the spacing: a particle is added once it would reach
// the upper one and removed once it falls under the lower one, so the count never flickers.
constexpr float kGrowAt = 1.5f;
constexpr float kShrinkAt = 0.5f;
}  // namespace

void ParticleChain::Layout(const Vec3& start, const Vec3& end, float restLength, float spacing, size_t startGroup,
                           size_t endGroup) {
  spacing_ = spacing > 0.0f ? spacing : 0.25f;
  restLength_ = std::max(restLength, 0.0f);
  steppedRest_ = restLength_;
  startGroup_ = std::max<size_t>(startGroup, 1);
  endGroup_ = std::max<size_t>(endGroup, 1);
  const auto links = static_cast<size_t>(std::floor(restLength_ / spacing_ + kShrinkAt));
  const size_t count = std::max(links + 1, MinParticles());
  position.assign(count, start);
  velocity.assign(count, Vec3(0.0f));
  Rebalance();
  // Spread the particles along the segment in proportion to their rest lengths.
  float along = 0.0f;
  const float total = restLength_ > 0.0f ? restLength_ : 1.0f;
  for (size_t i = 1; i < count; ++i) {
    along += restLength_ > 0.0f ? LinkRest(i - 1) : 1.0f / static_cast<float>(count - 1);
    position[i] = Lerp(start, end, std::min(along / total, 1.0f));
  }
}

void ParticleChain::SetGroups(size_t startGroup, size_t endGroup) {
  startGroup_ = std::max<size_t>(startGroup, 1);
  endGroup_ = std::max<size_t>(endGroup, 1);
  if (position.empty()) return;
  // Groups may not overlap: give them at most the particles there are, the start group first.
  const size_t count = position.size();
  if (startGroup_ + endGroup_ > count) {
    startGroup_ = std::min(startGroup_, count - 1);
    endGroup_ = std::max<size_t>(count - startGroup_, 1);
  }
  Rebalance();
}

void ParticleChain::SetRestLength(float length) {
  restLength_ = std::max(length, 0.0f);
  Rebalance();
}

float ParticleChain::CursorRemainder() const {
  return restLength_ - static_cast<float>(LinkCount() - 1) * spacing_;
}

float ParticleChain::LinkRest(size_t link) const {
  const size_t links = LinkCount();
  if (links <= 1) return restLength_;
  const float remainder = CursorRemainder();
  if (link == CursorLink()) return std::max(remainder, 0.0f);
  // Shorter than the fixed links alone: those share the length and the cursor link is empty.
  return remainder >= 0.0f ? spacing_ : restLength_ / static_cast<float>(links - 1);
}

void ParticleChain::Rebalance() {
  if (position.empty()) return;
  while (position.size() > MinParticles() && CursorRemainder() < kShrinkAt * spacing_) RemoveAfterStartGroup();
  while (LinkCount() >= 1 && CursorRemainder() >= kGrowAt * spacing_) InsertAfterStartGroup();
}

void ParticleChain::InsertAfterStartGroup() {
  // The new particle splits the cursor link: one spacing of it goes to the new link towards the far side.
  const size_t before = startGroup_ - 1;
  const size_t after = startGroup_;
  const float remainder = CursorRemainder();
  const float t = (remainder - spacing_) / remainder;
  const Vec3 p = Lerp(position[before], position[after], t);
  const Vec3 v = Lerp(velocity[before], velocity[after], t);
  position.insert(position.begin() + static_cast<std::ptrdiff_t>(after), p);
  velocity.insert(velocity.begin() + static_cast<std::ptrdiff_t>(after), v);
}

void ParticleChain::RemoveAfterStartGroup() {
  const auto at = static_cast<std::ptrdiff_t>(startGroup_);
  position.erase(position.begin() + at);
  velocity.erase(velocity.begin() + at);
}

}  // namespace tl::rope
