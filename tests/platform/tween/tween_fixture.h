#pragma once
// A headless runtime with helpers for tween tests: objects, a widget that takes interface tweens, and a
// record of when callbacks ran.
#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "support/headless_fixture.h"

namespace tl::tween {

/// An interface widget stand-in: an image's alpha and a rectangle's anchored position.
class TestWidget final : public Component, public AlphaTarget, public AnchoredPositionTarget {
 public:
  float Alpha() const override { return alpha; }
  void SetAlpha(float value) override { alpha = value; }
  Vec2 AnchoredPosition() const override { return position; }
  void SetAnchoredPosition(Vec2 value) override { position = value; }

  float alpha = 0.0f;
  Vec2 position{0.0f};
};

class TweenTest : public testing::HeadlessTest {
 protected:
  SceneObject& Make(Vec3 position = Vec3(0.0f)) {
    SceneObject& object = World().CreateObject("tweened");
    object.GetTransform().SetPosition(position);
    return object;
  }
  TweenSystem& Tweens() { return World().System<TweenSystem>(); }
  /// A callback that notes the game time and a label when it runs.
  std::function<void()> Note(std::string label) {
    return [this, label] { calls.push_back({label, World().Time()}); };
  }
  /// Steps frames until `tween` stops playing (at most `limit`); returns how many frames ran.
  template <class H>
  int FramesUntilDone(const H& tween, int limit = 10000) {
    int frames = 0;
    while (tween.IsPlaying() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }

  struct Call {
    std::string label;
    double time;
  };
  std::vector<Call> calls;
};

}  // namespace tl::tween
