#pragma once
// Base of every behaviour in a scene. A component overrides only the hooks it uses; the runtime calls the
// per-frame ones (Update, FixedUpdate, LateUpdate) only for types that override them.
#include <string>
#include <string_view>

#include "platform/core/ref.h"

namespace tl {

class Collider;
class Runtime;
class SceneObject;
class Transform;
struct Contact;
class Routine;

class Component : public EngineObject {
 public:
  ~Component() override;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Runtime& GetRuntime() const;

  /// Components are enabled unless switched off; a disabled component gets no per-frame hooks.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  /// Whether Start has run.
  bool Started() const { return started_; }

  /// Starts a routine owned by this component: its first part runs at once, inside this call.
  void StartRoutine(Routine routine);
  void StopAllRoutines();
  /// Calls the registered method `method` of this component once after `delay` seconds of game time.
  void Invoke(std::string_view method, double delay);
  /// Calls `method` first after `delay` seconds, then every `period` seconds, until cancelled.
  void InvokeRepeating(std::string_view method, double delay, double period);
  /// Cancels every pending call of `method` on this component (every method when empty).
  void CancelInvoke(std::string_view method = {});
  bool IsInvoking(std::string_view method) const;

  // Engine hooks. Each has an empty default.
  /// Right after the object and its components exist (for a built tree: after the whole tree exists).
  /// Deferred until the object is first active in the hierarchy.
  virtual void OnCreate() {}
  /// Before the first Update, FixedUpdate or LateUpdate.
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  /// The component became enabled and active in the hierarchy, or stopped being so.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnContactBegin(const Contact& /*contact*/) {}
  /// The pointer (or touch 0) was pressed over a collider of this object, and that press ended.
  virtual void OnPointerPressed() {}
  virtual void OnPointerReleased() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  /// At the end of the frame in which the component or its object was destroyed, before release.
  virtual void OnDestroyed() {}

 private:
  friend class SceneObject;
  friend class Runtime;

  /// Runs the creation hook once.
  void Create();
  /// Delivers OnEnable (and queues Start) when the component has become enabled and active.
  void GoLive();
  /// Delivers OnDisable when the component was live.
  void GoDormant();

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyRequested_ = false;
  unsigned hooks_ = 0;
  unsigned typeSlot_ = 0;  // the number of its dynamic type, for type lookups (see SceneObject::As)
  int listSlot_[3] = {-1, -1, -1};
};

}  // namespace tl
