#pragma once
// A level's own framing, in place of the automatic one: the box that the camera centres and fits on the
// screen's clear part, whatever the level holds. Place it on the level template's root (or any object of
// the level); `centre` and `extent` are in that object's space.
#include <array>

#include "platform/core/registry.h"

namespace tl::game {

class LevelFraming final : public Component {
 public:
  static void Describe(TypeBuilder<LevelFraming>& type);

  /// The middle of the framed box, world units in the object's space.
  Vec3 centre{0.0f, 0.0f, 6.0f};
  /// Half the box's size along x, y and z (each at least 0; x or z above 0).
  Vec3 extent{5.0f, 0.0f, 8.0f};

  /// The box's eight corners in world space.
  std::array<Vec3, 8> Corners() const;
};

}  // namespace tl::game
