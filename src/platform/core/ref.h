#pragma once
// Liveness tracking for scene objects and components, and the Ref<T> handle that reads empty once its
// object has been released (at the end of the frame in which it was destroyed). Main thread only.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace tl {

/// Shared between an engine object and every handle to it; freed when the last of them lets go.
struct Life {
  uint32_t count = 1;
  bool alive = true;
};

/// A counted hold on a Life block.
class LifeHold {
 public:
  LifeHold() = default;
  explicit LifeHold(Life* life) : life_(life) {
    if (life_) ++life_->count;
  }
  LifeHold(const LifeHold& other) : LifeHold(other.life_) {}
  LifeHold(LifeHold&& other) noexcept : life_(std::exchange(other.life_, nullptr)) {}
  LifeHold& operator=(LifeHold other) noexcept {
    std::swap(life_, other.life_);
    return *this;
  }
  ~LifeHold() { Drop(); }

  bool Alive() const { return life_ && life_->alive; }
  Life* Get() const { return life_; }

 private:
  void Drop() {
    if (life_ && --life_->count == 0) delete life_;
    life_ = nullptr;
  }
  Life* life_ = nullptr;
};

/// Base of scene objects and components: owns the Life block that handles watch.
class EngineObject {
 public:
  EngineObject() : life_(new Life) {}
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() {
    life_->alive = false;
    if (--life_->count == 0) delete life_;
  }
  Life* LifeBlock() const { return life_; }

 private:
  Life* life_;
};

/// A handle that reads as empty once its object is gone. Compare, test and dereference it like a pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), hold_(LifeOf(object)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  /// The object, or nullptr when there is none or it has been released.
  T* Get() const { return hold_.Alive() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  static Life* LifeOf(T* object) {
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<EngineObject, T>) {
      return static_cast<const EngineObject*>(object)->LifeBlock();
    } else {
      auto* engineObject = dynamic_cast<const EngineObject*>(object);
      return engineObject ? engineObject->LifeBlock() : nullptr;
    }
  }

  T* ptr_ = nullptr;
  LifeHold hold_;
};

}  // namespace tl
