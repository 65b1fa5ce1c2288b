#pragma once

namespace tl::ui {
/// Registers the interface components for scene data.
void RegisterUiTypes();
}  // namespace tl::ui
