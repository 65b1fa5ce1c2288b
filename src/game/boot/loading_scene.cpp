/*
 * Startup is chained off the SDK's ready event, which starts two independent routines: one
 * animates the label on a timer, the other polls the scene load once a frame. Both check their
 * widget reference on every pass, so a missing one only skips the drawing.
 */
#include "game/boot/loading_scene.h"

#include <string>

#include "platform/core/runtime.h"
#include "platform/sdk/quorvex.h"

namespace tl::game {

void LoadingScene::Describe(TypeBuilder<LoadingScene>& type) {
  type.Field("fillBar", &LoadingScene::fillBar).Required().Field("loadingText", &LoadingScene::loadingText).Required();
}

void LoadingScene::OnCreate() {
  // Subscribed before Initialize, so that a ready event raised during that call still has its
  // listener.
  quorvex::ReadyEvent().AddListener(this, &LoadingScene::OnQuorvexReady);
  quorvex::Initialize();
}

void LoadingScene::OnQuorvexReady() {
  StartRoutine(LoadingText());
  StartRoutine(LoadMainScene());
}

void LoadingScene::CompleteLoading(data::AsyncOperation& /*operation*/) {
  GetRuntime().System<data::SceneLoader>().SetBackgroundLoadingPriority(data::ThreadPriority::Normal);
}

Routine LoadingScene::LoadingText() {
  int dots = 0;
  for (;;) {
    co_await WaitSeconds{0.5};
    // The count cycles 1, 2, 0 and one is added when drawing, so the label shows two dots, three,
    // then one.
    dots = dots < 2 ? dots + 1 : 0;
    if (ui::Text* label = loadingText.Get()) label->text = "Loading" + std::string(static_cast<size_t>(dots) + 1, '.');
  }
}

Routine LoadingScene::LoadMainScene() {
  data::SceneLoader& loader = GetRuntime().System<data::SceneLoader>();
  // The raised priority lasts until the completed event reaches CompleteLoading, which puts it
  // back to Normal.
  loader.SetBackgroundLoadingPriority(data::ThreadPriority::High);
  operation_ = loader.LoadSceneAsync(kMainSceneBuildIndex);
  operation_->completed.AddListener(this, &LoadingScene::CompleteLoading);
  // A failed load has been reported (and stops the program); the bar stays where it was.
  while (operation_->Progress() < 1.0f && !operation_->Failed()) {
    if (ui::Image* bar = fillBar.Get()) bar->fillAmount = operation_->Progress();
    co_await WaitEndOfFrame{};
  }
}

}  // namespace tl::game
