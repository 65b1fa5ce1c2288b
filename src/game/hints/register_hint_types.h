#pragma once

namespace tl::game {

/// The hints' components.
void RegisterHintTypes();

}  // namespace tl::game
