#pragma once
// What the game draws beyond the renderer components and the ropes (which register with the render system
// themselves): the interface layer, as an overlay of the render system. The windowed runner, screenshot runs
// and the benchmarks attach it the same way, so what is measured is what a player sees.
namespace tl {
class Runtime;
}  // namespace tl

namespace tl::game {
}

namespace tl::game {

/// The interface's type, for the renderer and the layout alike: the bold cut of the game's font reads better
/// on small screens.
inline constexpr const char* kInterfaceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class GameDrawing {
 public:
  /// Adds the interface overlay to `runtime`'s render system.
  explicit GameDrawing(Runtime& runtime);
  ~GameDrawing();
  GameDrawing(const GameDrawing&) = delete;
  GameDrawing& operator=(const GameDrawing&) = delete;

 private:
  Runtime& runtime_;
  int interfaceOverlay_ = 0;
};

}  // namespace tl::game
