#pragma once
// Registers the input module's component types for scene data.
namespace tl {
void RegisterInputTypes();
}  // namespace tl
