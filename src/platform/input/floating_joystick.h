#pragma once
// A floating on-screen joystick: it appears where a finger (or the mouse) presses inside its area and
// reports how far the pointer has moved from there, as a horizontal and a vertical deflection in [-1, 1]
// (right and up on the screen are positive). The interface draws it from Center and HandlePosition.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace tl {

class Input;

/// The deflection for a pointer `offset` pixels from the joystick's centre (y down): the offset over
/// `range`, at most 1 long; zero when shorter than `deadZone` (a fraction of full deflection). Snapped,
/// it points along the nearest of the eight axis and diagonal directions, each component -1, 0 or 1.
Vec2 JoystickDeflection(Vec2 offset, float range, float deadZone, bool snapToAxes);

class FloatingJoystick final : public Component {
 public:
  // Designer fields.
  /// Where a press picks the joystick up: a rectangle in fractions of the screen (0, 0 is the top-left).
  Vec2 areaMin{0.0f, 0.0f};
  Vec2 areaMax{1.0f, 1.0f};
  /// Pointer travel from the centre for a full deflection, in screen pixels.
  float handleRange = 100.0f;
  /// Deflections shorter than this (0 to 1) read as zero.
  float deadZone = 0.0f;
  /// Snap to the axes and diagonals.
  bool snapToAxes = false;

  static void Describe(TypeBuilder<FloatingJoystick>& type);

  float Horizontal() const { return deflection_.x; }
  float Vertical() const { return deflection_.y; }
  Vec2 Deflection() const { return deflection_; }
  /// Whether a finger or the mouse holds the joystick.
  bool IsHeld() const { return holder_ != Holder::None; }
  /// Where the press began, in screen pixels (y down).
  Vec2 Center() const { return center_; }
  /// Where the handle is drawn: the centre plus the deflection, in screen pixels (y down).
  Vec2 HandlePosition() const { return center_ + Vec2(deflection_.x, -deflection_.y) * handleRange; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Holder { None, Mouse, Finger };
  bool InArea(Vec2 position) const;
  void PickUp(const Input& input);
  /// The holder's pointer, or nothing when it let go.
  std::optional<Vec2> HolderPosition(const Input& input) const;
  void LetGo();

  Holder holder_ = Holder::None;
  int fingerId_ = 0;
  Vec2 center_{0.0f};
  Vec2 deflection_{0.0f};
};

}  // namespace tl
