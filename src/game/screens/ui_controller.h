#pragma once
// The interface controller: shows and hides the screens of a level as the game's events come (level
// loaded, won, lost, money changed, touch started) and runs the fade from a finished level to the next.
#include <vector>

#include "game/flow/singleton_for_template.h"
#include "platform/core/registry.h"
#include "platform/render/render_math.h"
#include "platform/tween/tween.h"

namespace tl::ui {
class Button;
class Image;
class Text;
}  // namespace tl::ui

namespace tl::game {

class GameController;
class InputController;
class LevelController;
class MoneyParticleController;
class StarController;

/// The haptics icon on its white button: mid-grey while haptics are on, the same grey faded out while they
/// are muted (a white icon would vanish on the white button).
inline constexpr render::Color kHapticOnColor{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr render::Color kHapticMutedColor{0.5f, 0.5f, 0.5f, 0.3f};

class UIController final : public SingletonForTemplate<UIController> {
 public:
  enum class TutorialType : int32_t { TapToPlay = 0, Swirl = 1, Joystick = 2, None = 3 };
  struct Tutorials {
    TutorialType tutorial = TutorialType::TapToPlay;
    Ref<SceneObject> tutorialScene;
    static void Describe(RecordBuilder<Tutorials>& record);
  };

  static void Describe(TypeBuilder<UIController>& type);

  TutorialType tutorialType = TutorialType::TapToPlay;
  std::vector<Tutorials> tutorials;
  bool fadeOnComplete = true;
  Ref<SceneObject> inGameUIObjects;
  Ref<SceneObject> levelEndUIObjects;
  Ref<SceneObject> winScreen;
  Ref<SceneObject> loseScreen;
  Ref<SceneObject> tapToPlay;
  Ref<ui::Image> levelEndFadeImage;
  Ref<ui::Text> moneyText;
  Ref<SceneObject> tutorialParent;
  Ref<ui::Image> hapticImage;
  Ref<ui::Button> restartButton;

  void ActivateTutorials(bool active);
  /// Continues to the next level (through the fade when `fadeOnComplete`).
  void IncreaseLevel();
  /// Plays the level again (through the fade when `fadeOnComplete`).
  void RestartLevel();
  /// Writes "x" and the player's money into the money label, less what a coin burst has yet to land.
  void SetMoneyText();
  /// Tints the haptics icon by the haptics mute switch: kHapticOnColor, or kHapticMutedColor when muted.
  void MuteHaptic();
  void SetStars(int count);
  void SetInGameUI(bool active);

  void Start() override;

 private:
  void FirstTouch(Vec3 position);
  void LevelComplete();
  void OnFail();
  void OnLevelLoaded();
  /// Fades to opaque, then restarts or advances the level while fading back.
  void FadeThrough(bool restart);
  void Advance(bool restart);
  void TintHapticIcon(bool muted);

  Ref<GameController> gameController;
  Ref<LevelController> levelController;
  Ref<StarController> _starController;
  Ref<InputController> _inputController;
  Ref<MoneyParticleController> _moneyBurst;
  /// The fade running now, either way; presses that would start another are ignored meanwhile.
  tween::Tween fade_;
};

}  // namespace tl::game
