#pragma once
// Records, during Update, what the runtime's keyboard says of some keys: the core clears pressed and
// released at the end of every frame, so a test reads them through this probe.
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/runtime.h"

namespace tl::testing {

class KeyProbe final : public Component {
 public:
  std::vector<Key> keys;

  /// "pressed", "held", "released" as seen in the last Update, space-separated.
  std::string Seen(Key key) const {
    auto it = seen_.find(key);
    return it == seen_.end() ? "" : it->second;
  }

  void Update() override {
    seen_.clear();
    const Keyboard& k = GetRuntime().Keys();
    for (Key key : keys) {
      std::string text;
      auto add = [&](bool on, const char* word) {
        if (on) text += (text.empty() ? "" : " ") + std::string(word);
      };
      add(k.WasPressed(key), "pressed");
      add(k.IsHeld(key), "held");
      add(k.WasReleased(key), "released");
      seen_[key] = text;
    }
  }

 private:
  std::map<Key, std::string> seen_;
};

}  // namespace tl::testing
