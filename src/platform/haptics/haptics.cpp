/*
 * Passes vibration requests to one process-wide backend and provides an SDL rumble version of it.
 * The free functions forward to whatever Current holds and do nothing while it is empty.
 * OpenSdlBackend only creates a backend, which those functions start using once the caller hands
 * it to SetBackend. An SdlRumble owns its open device and one initialisation of SDL's haptic
 * subsystem, and gives up both when it is destroyed.
 */
#include "platform/haptics/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tl {

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  // Reached only by a value that is none of the named presets, such as one cast from an integer.
  return "Selection";
}

namespace {

/// Rumble strength (0..1) and length (ms) that stand in for each preset on a plain rumble motor.
struct RumbleShape {
  float strength;
  Uint32 milliseconds;
};

RumbleShape ShapeOf(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return {0.25f, 15};
    case HapticPreset::Success: return {0.6f, 60};
    case HapticPreset::Warning: return {0.7f, 90};
    case HapticPreset::Failure: return {0.9f, 140};
    case HapticPreset::LightImpact: return {0.35f, 20};
    case HapticPreset::MediumImpact: return {0.6f, 30};
    case HapticPreset::HeavyImpact: return {1.0f, 45};
    case HapticPreset::RigidImpact: return {0.8f, 15};
    case HapticPreset::SoftImpact: return {0.45f, 50};
  }
  return {0.5f, 30};
}

class SdlRumble final : public HapticsBackend {
 public:
  explicit SdlRumble(SDL_Haptic* device) : device_(device) {}
  ~SdlRumble() override {
    // The device is closed first, while the subsystem it belongs to is still running.
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  void PlayPreset(HapticPreset preset) override {
    const RumbleShape shape = ShapeOf(preset);
    SDL_HapticRumblePlay(device_, shape.strength, shape.milliseconds);
  }
  void PlayConstant(float intensity, float /*sharpness*/, float duration) override {
    // Clamping before the cast keeps the number within Uint32: 0.25 seconds gives 250, a negative
    // duration 0, and 100 seconds 60000.
    const float ms = std::clamp(duration, 0.0f, 60.0f) * 1000.0f;
    SDL_HapticRumblePlay(device_, std::clamp(intensity, 0.0f, 1.0f), static_cast<Uint32>(ms));
  }
  void Stop() override { SDL_HapticRumbleStop(device_); }

 private:
  SDL_Haptic* device_;
};

std::unique_ptr<HapticsBackend>& Current() {
  static std::unique_ptr<HapticsBackend> backend;
  return backend;
}

}  // namespace

namespace haptics {

void PlayPreset(HapticPreset preset) {
  if (auto& b = Current()) b->PlayPreset(preset);
}
void PlayConstant(float intensity, float sharpness, float duration) {
  // A NaN has no length or strength a motor could play (and turns into no defined number of milliseconds).
  if (std::isnan(intensity) || std::isnan(sharpness) || std::isnan(duration)) return;
  if (auto& b = Current()) b->PlayConstant(intensity, sharpness, duration);
}
void Stop() {
  if (auto& b = Current()) b->Stop();
}

std::unique_ptr<HapticsBackend> SetBackend(std::unique_ptr<HapticsBackend> backend) {
  // After the swap the parameter holds the previous backend, which goes back to the caller still
  // alive; a caller that ignores the result destroys it.
  std::swap(Current(), backend);
  return backend;
}

std::unique_ptr<HapticsBackend> OpenSdlBackend() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  SDL_Haptic* device = SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
  // On success the device and the subsystem's initialisation pass to the SdlRumble, whose
  // destructor undoes them. On failure the lines below undo them here.
  if (device != nullptr && SDL_HapticRumbleInit(device) == 0) return std::make_unique<SdlRumble>(device);
  if (device != nullptr) SDL_HapticClose(device);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);  // each init is matched by one quit
  return nullptr;
}

}  // namespace haptics
}  // namespace tl
