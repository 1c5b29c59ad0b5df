#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/GameObject.h"

namespace eng {

uint32_t NextComponentTypeId() {
  static uint32_t next = 0;
  return ++next;
}

Transform& Component::transform() const {
  return go_->transform();
}
const std::string& Component::name() const {
  return go_->name();
}
const std::string& Component::tag() const {
  return go_->tag();
}
bool Component::CompareTag(std::string_view t) const {
  return go_->CompareTag(t);
}

std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string s = (status == 0 && d) ? d : mangled;
  std::free(d);
  if (auto p = s.rfind("::"); p != std::string::npos) s = s.substr(p + 2);
  return s;
}

}  // namespace eng
