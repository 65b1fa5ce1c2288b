#pragma once
// How hint hands move. DragDemo shows the first move of the game over and over: it presses the level's
// first hook, drags it to the first car and lets go there, following the hook and the car on the screen
// as the camera moves. HoldPulse shows a finger held down: it presses and eases off, over and over.
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::game {

class DragDemo final : public Component {
 public:
  static void Describe(TypeBuilder<DragDemo>& type);

  /// One press, drag and release, seconds.
  float cycleSeconds = 2.4f;
  /// The hand's size while it presses, relative to its resting size.
  float pressScale = 0.8f;

  void Start() override;
  void Update() override;

 private:
  Vec3 restScale_{1.0f};
};

class HoldPulse final : public Component {
 public:
  static void Describe(TypeBuilder<HoldPulse>& type);

  /// One press and ease-off, seconds.
  float cycleSeconds = 1.2f;
  /// The hand's smallest size, relative to its resting size.
  float pressScale = 0.82f;

  void Start() override;
  void Update() override;

 private:
  Vec3 restScale_{1.0f};
};

}  // namespace tl::game
