// The class test through which the module checks and records pick the
// objects of one module class out of the CPU's object list: an exact class
// comparison, which on the many objects of other classes costs far less
// than dynamic_cast. The module object classes are final, so the two agree.
#ifndef MODULES_DIRECTNM_COMMON_OBJECT_CAST_HPP
#define MODULES_DIRECTNM_COMMON_OBJECT_CAST_HPP

#include <memory>
#include <type_traits>

#include "vorlane/osek/oil_element.hpp"

namespace vorlane::osek::directnm_common {

/// `element` as a T (a final module object class, const or not) when it is
/// one, otherwise null.
template <class T, class E>
T* object_cast(E* element) {
  static_assert(std::is_final_v<std::remove_const_t<T>>, "object_cast needs a final class");
  return element != nullptr && element->has_tag(tag_object) ? element_cast<T>(element) : nullptr;
}

/// object_cast on a shared handle, sharing its ownership.
template <class T>
std::shared_ptr<T> object_cast(const std::shared_ptr<oil_element>& element) {
  return object_cast<T>(element.get()) != nullptr ? std::static_pointer_cast<T>(element) : nullptr;
}

}  // namespace vorlane::osek::directnm_common

#endif
