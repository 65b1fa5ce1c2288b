#pragma once

namespace tl::game {

/// The tutorial hints' components.
void RegisterTutorialTypes();

}  // namespace tl::game
