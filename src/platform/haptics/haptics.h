#pragma once
// The haptics library: nine preset vibrations, a constant vibration and stop. One process-wide backend:
// SDL rumble where a device exists, none otherwise, or a recording backend in tests.
#include <memory>
#include <string>
#include <vector>

namespace tl {

enum class HapticPreset {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};

const char* HapticPresetName(HapticPreset preset);

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void PlayPreset(HapticPreset preset) = 0;
  /// Intensity and sharpness in [0, 1]; duration in seconds.
  virtual void PlayConstant(float intensity, float sharpness, float duration) = 0;
  virtual void Stop() = 0;
};

/// Remembers every request, for tests.
class RecordingHaptics final : public HapticsBackend {
 public:
  struct Request {
    enum class Kind { Preset, Constant, Stop } kind;
    HapticPreset preset = HapticPreset::Selection;
    float intensity = 0, sharpness = 0, duration = 0;
  };
  void PlayPreset(HapticPreset preset) override { requests.push_back({Request::Kind::Preset, preset}); }
  void PlayConstant(float intensity, float sharpness, float duration) override {
    requests.push_back({Request::Kind::Constant, HapticPreset::Selection, intensity, sharpness, duration});
  }
  void Stop() override { requests.push_back({Request::Kind::Stop}); }
  std::vector<Request> requests;
};

namespace haptics {
void PlayPreset(HapticPreset preset);
/// Intensity and sharpness in [0, 1]; duration in seconds. Refused (nothing plays) when any of them is NaN.
void PlayConstant(float intensity, float sharpness, float duration);
void Stop();
/// Replaces the backend (nullptr: none). Returns the previous one.
std::unique_ptr<HapticsBackend> SetBackend(std::unique_ptr<HapticsBackend> backend);
/// The SDL rumble backend on the first haptic device that can rumble, or nullptr when there is none.
std::unique_ptr<HapticsBackend> OpenSdlBackend();
}  // namespace haptics

}  // namespace tl
