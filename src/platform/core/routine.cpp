/*
 * Logs whatever escapes a routine's body, so that the routine ends there and the frame carries on.
 */
#include "platform/core/routine.h"

#include "platform/core/log.h"

namespace tl {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Exception(std::string("Routine failed: ") + e.what());
  } catch (...) {
    log::Exception("Routine failed with an unknown exception");
  }
}

}  // namespace tl
