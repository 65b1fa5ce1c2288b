/*
 * Demangles a type's runtime name and trims the text to the bare class name.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tl {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler's buffer comes from malloc, so std::free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop template arguments and namespaces: "tl::Foo<int>" -> "Foo".
  if (const size_t angle = name.find('<'); angle != std::string::npos) name.resize(angle);
  // Needs the arguments cut first: the last "::" in "tl::Foo<tl::Bar>" would leave "Bar>".
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace tl
