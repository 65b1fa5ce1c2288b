/*
 * Converts the truck's reeling speed into the rope wound in this frame, then into degrees, and
 * adds that turn to the drum's local rotation.
 */
#include "game/towing/winch_drum.h"

#include <cmath>

#include "game/towing/tow.h"
#include "platform/core/math.h"
#include "platform/core/runtime.h"

namespace tl::game {

namespace {
constexpr float kFullTurn = 360.0f;
}  // namespace

void WinchDrum::Describe(TypeBuilder<WinchDrum>& type) {
  type.Field("_tow", &WinchDrum::_tow).Required().Field("ropePerTurn", &WinchDrum::ropePerTurn).Positive();
}

// With `ropePerTurn` 2, half a unit of rope gives 90 degrees.
float WinchDrum::DegreesFor(float rope) const { return ropePerTurn > 0.0f ? rope / ropePerTurn * kFullTurn : 0.0f; }

void WinchDrum::Update() {
  if (!_tow) return;
  const float rope = _tow->PullSpeed() * static_cast<float>(GetRuntime().DeltaTime());
  if (rope == 0.0f) return;
  // Kept below a full turn: 350 + 90 gives 80.
  turned_ = std::fmod(turned_ + DegreesFor(rope), kFullTurn);
  GetTransform().SetLocalRotation(GetTransform().LocalRotation() * AngleAxis(DegreesFor(rope), Vec3(1, 0, 0)));
}

}  // namespace tl::game
