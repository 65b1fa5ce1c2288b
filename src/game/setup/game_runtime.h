#pragma once
// The one way a game runtime is set up, for the program, the tests and the benchmarks alike: every type
// registered, the project settings current and applied (layers, fixed step, gravity) and the publisher's SDK
// on its backend. A change to the project settings reaches every caller the same way.
#include <memory>

#include "platform/core/runtime.h"
#include "platform/data/project.h"

namespace tl::game {

/// Where the publisher's SDK sends its reports.
enum class Analytics {
  File,       // the player's data folder (the program)
  Recording,  // kept in memory for tests and benchmarks to read
};

/// Registers every type (once), makes `project` the current project, puts the SDK on `analytics` and sets
/// `runtime` up from the project: layers, fixed step and gravity.
void SetUpGameRuntime(Runtime& runtime, const data::ProjectSettings& project, Analytics analytics);

/// A new runtime set up by SetUpGameRuntime.
std::unique_ptr<Runtime> MakeGameRuntime(const data::ProjectSettings& project, Analytics analytics);

}  // namespace tl::game
