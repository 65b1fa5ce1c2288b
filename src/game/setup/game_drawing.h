#pragma once
// What the game draws beyond the renderer components: the ropes of the open scenes and the interface
// layer, both as overlays of the render system. The windowed runner, screenshot runs and the benchmarks
// attach it the same way, so what is measured is what a player sees.
#include <string>

namespace tl {
class Runtime;
}  // namespace tl

namespace tl::game {
}

namespace tl::game {

/// The interface's type, for the renderer and the layout alike: the bold cut of the game's font reads better
/// on small screens.
inline constexpr const char* kInterfaceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// Rope tubes are never drawn thinner than this (world units), so a thin rope still reads on a phone.
inline constexpr float kMinimumRopeRadius = 0.07f;

class GameDrawing {
 public:
  /// Adds the rope and interface overlays to `runtime`'s render system; sprites load from `assetsFolder`.
  GameDrawing(Runtime& runtime, const std::string& assetsFolder);
  ~GameDrawing();
  GameDrawing(const GameDrawing&) = delete;
  GameDrawing& operator=(const GameDrawing&) = delete;

 private:
  Runtime& runtime_;
  int ropeOverlay_ = 0;
  int interfaceOverlay_ = 0;
};

}  // namespace tl::game
