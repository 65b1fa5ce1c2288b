#pragma once
// The start of a data error's message ("<file>: <object path>: <Type>.<field>"), borrowed from the caller and
// put into words only when there is an error: most values have none, and writing every message up front
// was most of the cost of reading a scene. Pass it down, never keep it: it points at the caller's lambda.
#include <string>
#include <type_traits>

namespace tl::data {

class Where {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Where> &&
                                              std::is_invocable_r_v<std::string, const F&>>>
  Where(const F& make)  // NOLINT: made from a lambda at every call
      : make_(&make), call_([](const void* m) -> std::string { return (*static_cast<const F*>(m))(); }) {}

  std::string operator()() const { return call_(make_); }

 private:
  const void* make_;
  std::string (*call_)(const void*);
};

}  // namespace tl::data
