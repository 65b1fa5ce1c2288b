#pragma once
// How hint hands move. DragDemo shows the first move of the game over and over: it presses the level's
// first hook, drags it to the first car and lets go there, following the hook and the car on the screen
// as the camera moves. HoldPulse shows a finger held down: it presses and eases off, over and over.
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::game {

/// What both hands share: a cycle that repeats and a press that shrinks the hand from its resting size.
class HintHand : public Component {
 public:
  /// One cycle, seconds.
  float cycleSeconds = 1.0f;
  /// The hand's size while fully pressed, relative to its resting size.
  float pressScale = 0.8f;

  void Start() override;

 protected:
  template <class T>
  static void DescribeHand(TypeBuilder<T>& type) {
    type.Field("cycleSeconds", static_cast<float T::*>(&HintHand::cycleSeconds)).Positive()
        .Field("pressScale", static_cast<float T::*>(&HintHand::pressScale)).Positive();
  }
  /// Where the cycle stands now, 0 to 1.
  float Phase() const;
  /// Sizes the hand for a press of `amount`: 0 at rest, 1 fully pressed.
  void Press(float amount);

 private:
  Vec3 restScale_{1.0f};
};

class DragDemo final : public HintHand {
 public:
  static void Describe(TypeBuilder<DragDemo>& type);
  DragDemo() { cycleSeconds = 2.4f; }

  void Update() override;
};

class HoldPulse final : public HintHand {
 public:
  static void Describe(TypeBuilder<HoldPulse>& type);
  HoldPulse() {
    cycleSeconds = 1.2f;
    pressScale = 0.82f;
  }

  void Update() override;
};

}  // namespace tl::game
