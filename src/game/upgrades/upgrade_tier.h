#pragma once
// One step of an upgrade: what it costs and the value it gives.
#include <cstdint>

#include "platform/core/fields.h"

namespace tl::game {

template <class T>
struct UpgradeTier {
  /// Money units; the first tier's price is never charged or shown.
  std::int32_t Price = 0;
  T Value{};

  static void Describe(RecordBuilder<UpgradeTier>& record) {
    record.Field("Price", &UpgradeTier::Price).Field("Value", &UpgradeTier::Value);
  }
};

}  // namespace tl::game
