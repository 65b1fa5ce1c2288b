#pragma once
// Keeps the runtime's enabled cameras, virtual cameras and brains, and gives the brains their turn after
// every LateUpdate.
#include <vector>

#include "platform/core/frame_system.h"

namespace tl {

class Camera;
class CameraBrain;
class Runtime;
class VirtualCamera;

class CameraSystem final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = 500;
  explicit CameraSystem(Runtime& runtime);

  /// The first camera still enabled, in the order they were enabled; nullptr when none is.
  Camera* MainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
  /// The enabled virtual camera of highest priority. Among equals `current` stays, else the one enabled last.
  VirtualCamera* HighestPriority(VirtualCamera* current) const;

  void LateFrame() override;

  // Components join while they are enabled on an active object.
  void Add(Camera& camera) { cameras_.push_back(&camera); }
  void Remove(Camera& camera);
  void Add(VirtualCamera& camera) { virtualCameras_.push_back(&camera); }
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain) { brains_.push_back(&brain); }
  void Remove(CameraBrain& brain);

 private:
  Runtime& runtime_;
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<CameraBrain*> brains_;
};

}  // namespace tl
