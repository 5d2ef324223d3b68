#pragma once
#include <string>
#include <typeinfo>

namespace engine {
// Readable C++ type name for log lines ("game::GameManager" rather than a mangled name).
std::string Demangle(const std::type_info& type);
template <class T>
std::string TypeName() {
    return Demangle(typeid(T));
}
}  // namespace engine
