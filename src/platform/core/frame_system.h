#pragma once
// A part of the engine that takes a turn in the frame (physics, input, tweens, the camera brain, drawing).
// Each overrides the phases it needs; see Runtime::Frame for where each phase runs.
namespace tl {

class SceneObject;

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Inside each physics step, after every component's FixedUpdate: rope solvers and the rigid-body step.
  virtual void PhysicsStep(float /*step*/) {}
  /// Inside each physics step, after PhysicsStep of every system: trigger and contact callbacks.
  virtual void PhysicsCallbacks() {}
  /// Once a frame, after the physics steps: read the backends' input events and deliver pointer presses.
  virtual void ReadInput() {}
  /// Once a frame, after Update, routines and delayed calls.
  virtual void AdvanceTweens(float /*deltaTime*/) {}
  /// After every component's LateUpdate (the camera brain blends here).
  virtual void LateFrame() {}
  /// Drawing; skipped headless.
  virtual void Draw() {}
  /// After deferred destruction, at the frame boundary (a loaded scene swaps in here).
  virtual void EndFrame() {}
  /// The application went to the background (true) or came back (false).
  virtual void ApplicationPaused(bool /*paused*/) {}
  /// Before the physics of the frame after Runtime::StartOverSimulation: drop whatever earlier steps carried
  /// over (caches, pools, solver state), so the steps to come depend only on the scene as it is now.
  virtual void StartOverSimulation() {}
  /// An object is about to be released (its components' destroy hooks have run).
  virtual void OnObjectReleased(SceneObject& /*object*/) {}
};

}  // namespace tl
