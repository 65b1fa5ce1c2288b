#pragma once
// Frames each level as it is built, and again when the screen's shape changes. By default the camera keeps
// the main scene's view when every truck, hook and target car shows whole inside the screen's clear part
// (the screen less the margins, which keep the interface's top bar and the bottom edge free); otherwise it
// moves as little as makes them fit, and never comes closer than the scene's view. A level with a
// LevelFraming is centred and fitted on that box instead. The camera controller moves all its virtual
// cameras by the framing's offset, so the other statuses' views move with it.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace tl::game {

class LevelFramer final : public Component {
 public:
  static void Describe(TypeBuilder<LevelFramer>& type);

  /// Fraction of the screen's height kept clear at the top: the top bar and its row of buttons.
  float topMargin = 0.17f;
  /// Fraction of the screen's height kept clear at the bottom.
  float bottomMargin = 0.05f;
  /// Fraction of the screen's width kept clear on each side.
  float sideMargin = 0.03f;

  /// What the framing of `level` must show: the LevelFraming box's corners, or else the corners round
  /// every mesh of its trucks, hooks and target cars.
  static std::vector<Vec3> FramedPoints(const SceneObject& level);
  /// Frames the camera controller's cameras on `level` for the current screen.
  void Frame(const SceneObject& level);

  void LateUpdate() override;

 private:
  Ref<SceneObject> framedLevel_;
  float framedAspect_ = 0.0f;
};

}  // namespace tl::game
