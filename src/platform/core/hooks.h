#pragma once
// Which per-frame hooks a component type overrides, found at compile time so the frame loop visits only
// the components that do work there.
#include "platform/core/component.h"

namespace tl {

enum HookBit : unsigned { kHookUpdate = 1u << 0, kHookFixedUpdate = 1u << 1, kHookLateUpdate = 1u << 2 };

template <class T>
constexpr unsigned HookMaskOf() {
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
  return mask;
}

}  // namespace tl
