#pragma once
// The loading scene's one component: starts the publisher's SDK, and once the SDK is ready loads the main
// scene in the background while it animates the "Loading" label and fills the progress bar.
#include <memory>

#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/data/scene_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tl::game {

class LoadingScene final : public Component {
 public:
  /// The main scene's place in the build list.
  static constexpr int kMainSceneBuildIndex = 1;

  static void Describe(TypeBuilder<LoadingScene>& type);

  /// The progress bar (fill amount 0 to 1).
  Ref<ui::Image> fillBar;
  /// The animated label.
  Ref<ui::Text> loadingText;

  void OnCreate() override;

 private:
  void OnQuorvexReady();
  void CompleteLoading(data::AsyncOperation& operation);
  Routine LoadingText();
  Routine LoadMainScene();

  std::shared_ptr<data::AsyncOperation> operation_;
};

}  // namespace tl::game
