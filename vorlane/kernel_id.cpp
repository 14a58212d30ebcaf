// The C header generator base.
#include "vorlane/kernel_id.hpp"

#include <utility>

#include <boost/format.hpp>

namespace vorlane {

// Groups name and number records by object type and wraps the body that derived generators print
// in an include guard.
kernel_id::id_number::~id_number() = default;

kernel_id::kernel_id(std::string module_name, std::string id_file)
    : cfg_base(std::move(module_name), std::move(id_file)) {}

kernel_id::~kernel_id() = default;

bool kernel_id::write(std::ostream& out) {
  // Computed once, so that the #ifndef, the #define and the closing #endif comment carry the same
  // name.
  const std::string guard = include_guard_name(base_file_name());
  write_header(out);
  out << boost::format("#ifndef %1%\n#define %1%\n") % guard << "\n";
  write_body(out);
  out << boost::format("#endif\t/* ! %1% */\n") % guard;
  return true;
}

const kernel_id::id_list* kernel_id::ids_of(const std::string& type) const {
  const auto found = id_numbers_.find(type);
  // Null means the type was never touched; after ids_for it can be an empty list instead.
  return found == id_numbers_.end() ? nullptr : &found->second;
}

void kernel_id::add_id(const std::string& type, std::shared_ptr<id_number> entry) {
  id_numbers_[type].push_back(std::move(entry));
}

}  // namespace vorlane
