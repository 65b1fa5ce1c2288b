#pragma once
// Per-frame keyboard state. The input backends feed it once a frame; game code reads it.
#include <bitset>

namespace tl {

enum class Key : unsigned {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down, F11, F12, Minus, Period, F1,
  Count
};

class Keyboard {
 public:
  /// Pressed since the previous frame's state was fixed.
  bool WasPressed(Key key) const { return pressed_[Index(key)]; }
  bool IsHeld(Key key) const { return held_[Index(key)]; }
  bool WasReleased(Key key) const { return released_[Index(key)]; }

  /// Begins a new frame: what was pressed or released last frame no longer is.
  void BeginFrame() {
    pressed_.reset();
    released_.reset();
  }
  void Press(Key key) {
    if (!held_[Index(key)]) pressed_[Index(key)] = true;
    held_[Index(key)] = true;
  }
  void Release(Key key) {
    if (held_[Index(key)]) released_[Index(key)] = true;
    held_[Index(key)] = false;
  }

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  static constexpr size_t kCount = static_cast<size_t>(Key::Count);
  std::bitset<kCount> pressed_, held_, released_;
};

}  // namespace tl
