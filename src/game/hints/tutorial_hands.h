#pragma once
// Hint objects of the tutorial group. TutorialHand1 goes at the first touch. TutorialHand2 waits for the
// first car of the scene to be attached, then shows its first two children (the next step of the hint)
// and goes at the touch after that. JoystickTutorial moves its object along a figure of eight.
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl::game {

class TargetCar;

class TutorialHand1 final : public Component {
 public:
  void Start() override;

 private:
  void DestroyThis(Vec3 position);
};

class TutorialHand2 final : public Component {
 public:
  void Start() override;

 private:
  void OnAttach();
  void Retire(Vec3 position);

  Ref<TargetCar> car_;
};

class JoystickTutorial final : public Component {
 public:
  static void Describe(TypeBuilder<JoystickTutorial>& type);

  /// Angular speed of the vertical motion, radians per second.
  float speed = 1.0f;
  /// Amplitudes in hundredths of the screen width and height, pixels.
  float xScale = 1.0f;
  float yScale = 1.0f;

  void Start() override;
  void Update() override;

 private:
  Vec3 startPos{0.0f};
};

}  // namespace tl::game
