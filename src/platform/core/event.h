#pragma once
// Typed multicast events. A listener is a (target, operation) pair; two listeners are equal when both are,
// so a component can remove itself with a freshly named pair. A raise calls the listeners present when it
// began, in the order they were added, and skips those whose target has been released. Listeners may add
// and remove listeners while being called: the change holds from the next raise. Main thread only.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ref.h"

namespace tl {

template <class... Args>
class Event {
 public:
  Event() : list_(new List) {}
  Event(const Event& other) : list_(new List{1, other.list_->items}) {}
  Event(Event&& other) noexcept : list_(std::exchange(other.list_, new List)) {}
  Event& operator=(Event other) noexcept {
    std::swap(list_, other.list_);
    return *this;
  }
  ~Event() { Unref(list_); }

  /// Adds `target`'s member `method` at the end of the list.
  template <class T>
  void AddListener(T* target, void (T::*method)(Args...)) {
    Writable().push_back(MakeListener(target, method));
  }
  template <class T>
  void RemoveListener(T* target, void (T::*method)(Args...)) {
    Remove(MakeListener(target, method));
  }
  /// Adds a callable owned by `target` under a key (for example a designer-bound method name);
  /// (target, key) is its identity. With no target the callable lasts as long as the event.
  void AddListener(EngineObject* target, std::string key, std::function<void(Args...)> call) {
    Listener l;
    l.life = LifeHold(target ? target->LifeBlock() : nullptr);
    l.unowned = target == nullptr;
    l.object = target;
    l.key = std::move(key);
    l.function = std::move(call);
    Writable().push_back(std::move(l));
  }
  void RemoveListener(EngineObject* target, const std::string& key) {
    Listener l;
    l.object = target;
    l.key = key;
    Remove(l);
  }
  void RemoveAllListeners() { Writable().clear(); }
  size_t ListenerCount() const { return list_->items.size(); }

  /// Calls every listener present now, in order, skipping released targets.
  void Raise(Args... args) {
    List* snapshot = list_;
    ++snapshot->refs;
    for (const Listener& l : snapshot->items) {
      if (!l.unowned && !l.life.Alive()) continue;
      if (l.invoke)
        l.invoke(l.object, l.method.data(), args...);
      else
        l.function(args...);
    }
    Unref(snapshot);
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Listener {
    LifeHold life;
    void* object = nullptr;
    void (*invoke)(void*, const unsigned char*, Args...) = nullptr;
    MethodBytes method{};
    std::string key;
    std::function<void(Args...)> function;
    bool unowned = false;

    bool SameAs(const Listener& o) const {
      return object == o.object && invoke == o.invoke && method == o.method && key == o.key;
    }
  };
  struct List {
    uint32_t refs = 1;  // the event itself plus every raise in progress
    std::vector<Listener> items;
  };

  template <class T>
  static Listener MakeListener(T* target, void (T::*method)(Args...)) {
    using Method = void (T::*)(Args...);
    static_assert(sizeof(Method) <= sizeof(MethodBytes));
    Listener l;
    if constexpr (std::is_base_of_v<EngineObject, T>) {
      l.life = LifeHold(target ? target->LifeBlock() : nullptr);
    } else {
      auto* owner = dynamic_cast<EngineObject*>(target);
      l.life = LifeHold(owner ? owner->LifeBlock() : nullptr);
    }
    l.object = target;
    std::memcpy(l.method.data(), &method, sizeof(Method));
    l.invoke = [](void* object, const unsigned char* bytes, Args... args) {
      Method m;
      std::memcpy(&m, bytes, sizeof(Method));
      (static_cast<T*>(object)->*m)(args...);
    };
    return l;
  }

  std::vector<Listener>& Writable() {
    if (list_->refs > 1) {
      // A raise is walking the current list: leave it to that raise and change a copy.
      List* copy = new List{1, list_->items};
      --list_->refs;
      list_ = copy;
    }
    return list_->items;
  }

  void Remove(const Listener& probe) {
    auto& items = Writable();
    for (auto it = items.begin(); it != items.end(); ++it) {
      if (it->SameAs(probe)) {
        items.erase(it);
        return;
      }
    }
  }

  static void Unref(List* list) {
    if (--list->refs == 0) delete list;
  }

  List* list_;
};

}  // namespace tl
