#pragma once
// The scene service that makes the phone vibrate: nine named presets with a rate limit, a constant
// vibration, stop, and a mute switch kept in the player's record.
#include "game/flow/singleton_for_template.h"
#include "platform/core/registry.h"
#include "platform/haptics/haptics.h"

namespace tl::game {

class GameController;

class HapticFeedbackController final : public SingletonForTemplate<HapticFeedbackController> {
 public:
  static void Describe(TypeBuilder<HapticFeedbackController>& type);

  Ref<GameController> gameController;
  /// Least game time between two presets, in seconds; 0 or less switches the limit off.
  float minimumDurationBetweenHaptics = 0.05f;
  /// Game time just after the last preset was started.
  float lastHapticTime = 0.0f;
  /// Age after which the continuous-vibration watchdog stops it, in seconds.
  float continuousHapticMinTime = 0.25f;
  /// Game time of the last continuous order, read by the watchdog.
  float lastOrderTime = 0.0f;
  bool isContinuousHapticRunning = false;
  bool mute = false;
  /// Defaults for a continuous vibration; no caller passes them yet.
  float continuousIntensity = 1.0f;
  float continuousSharpness = 0.5f;

  void VibrateSelection() { Vibrate(HapticPreset::Selection); }
  void VibrateSuccess() { Vibrate(HapticPreset::Success); }
  void VibrateWarning() { Vibrate(HapticPreset::Warning); }
  void VibrateFailure() { Vibrate(HapticPreset::Failure); }
  void VibrateLight() { Vibrate(HapticPreset::LightImpact); }
  void VibrateMedium() { Vibrate(HapticPreset::MediumImpact); }
  void VibrateHeavy() { Vibrate(HapticPreset::HeavyImpact); }
  void VibrateRigid() { Vibrate(HapticPreset::RigidImpact); }
  void VibrateSoft() { Vibrate(HapticPreset::SoftImpact); }

  /// Toggles the mute switch and stores it in the record; muting stops a vibration in progress.
  void MuteHaptic();
  /// A constant vibration (not rate-limited); nothing while muted.
  void VibrateContinuous(float duration, float intensity, float sharpness);
  /// Stops whatever is playing and disarms the watchdog.
  void StopContinuesHaptic();

  void Start() override;
  void Update() override;

 private:
  void Vibrate(HapticPreset preset);
  float Now() const;
};

}  // namespace tl::game
