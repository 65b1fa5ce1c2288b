#include "game/towing/marker_pulse.h"

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace tl::game {

namespace {
/// The marker's size while it is aimed at, relative to its resting size.
constexpr float kEnlargement = 1.3f;
constexpr float kTweenSeconds = 0.3f;
}  // namespace

void PulseMarker(SceneObject* sprite, Vec3 restScale, bool enlarge, tween::Tween& running, Component& owner) {
  if (!sprite || !sprite->ActiveInHierarchy()) return;
  running.Kill();
  const Vec3 size = enlarge ? restScale * kEnlargement : restScale;
  running = tween::LocalScale(*sprite, size, kTweenSeconds).SetEase(tween::Ease::Linear).SetLink(owner);
}

}  // namespace tl::game
