#pragma once
// The live components of one type in a runtime (enabled, on objects active in the hierarchy), kept by the
// components themselves as they go live and dormant: systems that need them all each frame read this list
// instead of walking every object of every scene.
#include <algorithm>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/runtime.h"

namespace tl {

template <class T>
class LiveList final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 0;  // takes no turn in the frame

  explicit LiveList(Runtime& /*runtime*/) {}
  static LiveList& Of(Runtime& runtime) { return runtime.System<LiveList>(); }

  /// From the component's OnEnable and OnDisable.
  void Add(T& item) { items_.push_back(&item); }
  void Remove(T& item) { std::erase(items_, &item); }
  /// In the order they went live.
  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace tl
