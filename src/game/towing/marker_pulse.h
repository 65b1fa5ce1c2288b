#pragma once
// The pulse of a hook's or a car's marker sprite: it grows while a finger drags the hook or aims at the
// car, and shrinks back to its resting size when the finger leaves.
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace tl {
class Component;
class SceneObject;
}  // namespace tl

namespace tl::game {

/// Tweens `sprite` to 1.3 times `restScale` (`enlarge`) or back to `restScale` in 0.3 s, replacing the
/// pulse in `running`; the tween stops with `owner`. A missing or hidden sprite is left alone.
void PulseMarker(SceneObject* sprite, Vec3 restScale, bool enlarge, tween::Tween& running, Component& owner);

}  // namespace tl::game
