#pragma once
// The project settings (assets/project.json): layer names, which layers do not collide, the fixed step,
// gravity, the build list of scenes and the interface's reference resolution.
//
//   { "layers": {"8": "InputLayer", "9": "TargetCar"},
//     "ignoreCollisions": [["InputLayer", "TargetCar"]],
//     "fixedStep": 0.02, "gravity": [0, -9.81, 0],
//     "buildList": ["scenes/loading.json", "scenes/main.json"],
//     "referenceResolution": [1080, 1920] }
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace tl {
class Runtime;
}

namespace tl::data {

struct ProjectSettings {
  /// The folder every data path is under.
  std::string assetsRoot;
  /// Layer names and the collision matrix (every pair collides unless listed in "ignoreCollisions").
  LayerTable layers;
  /// Seconds per physics step.
  double fixedStep = 0.02;
  /// Units per second squared.
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Scene files by build index (0: the loading scene, 1: the main scene).
  std::vector<std::string> buildList;
  /// The interface's layout size in canvas units.
  Vec2 referenceResolution{1080.0f, 1920.0f};
};

/// The settings file of an assets folder.
std::string ProjectFile(const std::string& assetsRoot);
/// Reads "<assetsRoot>/project.json". False with `error` naming the file and the key.
bool ReadProject(const std::string& assetsRoot, ProjectSettings& out, std::string& error);

/// Makes `settings` the project the data layer reads from (its assets folder, layer names, build list).
/// The asset caches start empty.
void UseProject(ProjectSettings settings);
const ProjectSettings& Project();

/// Layer names, the collision matrix and the fixed step into a runtime.
void ApplyProject(const ProjectSettings& settings, Runtime& runtime);

}  // namespace tl::data
