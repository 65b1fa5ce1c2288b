#pragma once
// The base of every scene service: a scene holds one of each, registered at creation and found by type.
// A second object of the same type destroys its own scene object at the end of the frame; a second copy on
// the registered one's own object destroys only itself, and says so.
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/type_name.h"

namespace tl::game {

template <class T>
class SingletonForTemplate : public Component {
 public:
  /// The registered T; when there is none, searches the open scenes for an active T and registers it.
  static T* Instance() {
    if (T* registered = instance_.Get()) return registered;
    Runtime* runtime = Runtime::Current();
    instance_ = runtime ? runtime->FindFirstObjectOfType<T>() : nullptr;
    return instance_.Get();
  }

  /// The registered T without searching. When there is none, logs an error, asks for the debugging pause
  /// and returns nullptr: callers test what they get.
  static T* Request() {
    if (T* registered = instance_.Get()) return registered;
    log::Error("There is no instance of " + SimpleTypeName<T>() + " in the scene");
    app::DebugPause();
    return nullptr;
  }

  /// The registered T; when there is none, makes a new scene object with a new T on it.
  static T* ForceRequest() {
    if (T* registered = instance_.Get()) return registered;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    runtime->CreateObject().template AddComponent<T>();  // registers itself at creation
    return instance_.Get();
  }

  /// Registration. A subclass with creation work of its own overrides this and calls it first.
  void OnCreate() override {
    T* self = static_cast<T*>(this);
    T* registered = instance_.Get();
    if (!registered) {
      instance_ = self;
    } else if (&registered->Object() != &Object()) {
      GetRuntime().Destroy(Object());
    } else if (registered != self) {
      // A second copy on the registered one's own object: the object stays, the copy goes.
      log::Warning("A second " + SimpleTypeName<T>() + " on \"" + Object().Name() + "\" was removed");
      GetRuntime().Destroy(*this);
    }
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace tl::game
