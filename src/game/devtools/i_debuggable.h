#pragma once
// What a component under development implements to take values typed into a DebugInput: float, int and
// bool (32-bit float and integer).

namespace tl::game {

template <class T>
class IDebuggable {
 public:
  virtual ~IDebuggable() = default;
  virtual void SetValue(T value) = 0;
};

}  // namespace tl::game
