#pragma once
// The developer overlay: in a development build, F1 or a three-finger tap shows and hides `_panel` (the
// console and the meters; hidden until then). A release build has no overlay: it removes its whole object
// at creation, so neither the key nor the tap does anything and the console never listens.
#include "platform/core/registry.h"

namespace tl::game {

class DeveloperOverlay final : public Component {
 public:
  static void Describe(TypeBuilder<DeveloperOverlay>& type);

  /// What the key and the tap show and hide.
  Ref<SceneObject> _panel;

  /// Shows the panel when hidden, hides it when shown.
  void Toggle();

  void OnCreate() override;
  void Update() override;

 private:
  /// A third finger touched down this frame while two others were held.
  bool ThreeFingerTap() const;
};

}  // namespace tl::game
