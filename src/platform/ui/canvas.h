#pragma once
// The root of an interface tree: a screen-space canvas laid out at a reference resolution and scaled to the
// screen (between matching its width and its height, so portrait phones of any shape read the same).
#include <cstdint>
#include <vector>

#include "platform/core/registry.h"

namespace tl {
class Runtime;
}

namespace tl::ui {

struct CanvasRect;

class Canvas final : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& type);

  /// The layout size in canvas units.
  Vec2 referenceResolution{1080.0f, 1920.0f};
  /// 0 scales with the screen width, 1 with its height, between: a blend of the two.
  float matchWidthOrHeight = 0.5f;
  /// Canvases draw in this order (lower first).
  int sortOrder = 0;

  /// Pixels per canvas unit on the current screen.
  float ScaleFactor() const;
  /// The whole canvas in canvas units: the screen divided by the scale factor.
  CanvasRect Rect() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Counts up with every canvas made: ties of sort order draw in the order the canvases were made.
  uint64_t CreationNumber() const { return creationNumber_; }

 private:
  uint64_t creationNumber_ = 0;
};

/// The enabled canvases on active objects of the open scenes, in drawing order (by sort order, then creation).
std::vector<Canvas*> OpenCanvases(Runtime& runtime);

}  // namespace tl::ui
