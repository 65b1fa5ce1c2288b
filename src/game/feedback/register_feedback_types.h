#pragma once

namespace tl::game {
/// Registers the feedback components for scene data and calls by name.
void RegisterFeedbackTypes();
}  // namespace tl::game
