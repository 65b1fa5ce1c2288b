#pragma once
// The simple (unqualified) name of a C++ type, for messages.
#include <string>
#include <typeinfo>

namespace tl {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

}  // namespace tl
